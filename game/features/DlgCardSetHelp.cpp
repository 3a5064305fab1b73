/*
 * Shows the help as a horizontal list of pages and decides itself where a released drag settles.
 * Awake sets up the list, its page factory and its listeners; Start then makes the list ask for
 * its pages. A released drag goes through OnDragReleased and SnapTarget to the list's SnapTo. The
 * list's nearest-page event updates nearest_, from which the arrows step, and redraws the dots and
 * arrows.
 */
#include "game/features/DlgCardSetHelp.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"

namespace quillo {
namespace {

void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

// With page 2 nearest, a speed of 200 gives 2 when its left edge is at -30 and 1 when it is at 30;
// a speed of -200 gives 3 and 2. An edge at exactly 0 moves on in both directions. Below
// kSlowSwipe the edge does not matter.
int DlgCardSetHelp::SnapTarget(int nearest, float speed, float cornerX) {
    if (std::fabs(speed) < kSlowSwipe) return nearest;
    // A throw towards earlier pages (positive speed) settles on the nearest page while it still
    // hangs over the left edge, else on the one before; the other way round for later pages.
    if (speed > 0) return cornerX < 0 ? nearest : nearest - 1;
    return cornerX > 0 ? nearest : nearest + 1;
}

void DlgCardSetHelp::Awake() {
    DialogBehaviour::Awake();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    for (std::string_view banner : {"BannerSafeArea", "BannerSafeArea2"})
        if (engine::Node* node = BindChild(banner)) node->GetOrAddComponent<LumoBannerSafeArea>();
    // Dots belong to pages by child order: the first child is page 0.
    if (engine::Node* root = BindChild("DotsRoot"))
        for (engine::Node* dot : root->Children())
            dots_.push_back({FindRequired(*dot, "dotEmpty", "DlgCardSetHelp"),
                             FindRequired(*dot, "dotFull", "DlgCardSetHelp")});
    if (engine::Node* view = BindChild("ScrollView")) {
        engine::ListView* list = view->GetOrAddComponent<engine::ListView>();
        list->axis = engine::ListView::Axis::Horizontal;
        list->lines = 1;
        // A cell is as large as the view, so one page fills it.
        list->cellSize = view->Rect().Size();
        list->snapEnabled = true;
        list->snapSpeedThreshold = 99999;
        list->SetFactory([this](engine::Node& content, const std::string& name) -> engine::Node* {
            auto tree = assets_.LoadAssetSync<engine::Template>(name);
            engine::Node* node = tree.Result() ? tree.InstantiateSync(&content) : nullptr;
            if (!node) engine::LogError("DlgCardSetHelp: help page \"{}\" is missing", name);
            return node;
        });
        engine::Handle<DlgCardSetHelp> self(this);
        list->onEndDrag = [self](engine::ListView& pages, const engine::PointerEventData&) {
            engine::ScrollRect* scroll = pages.GetComponent<engine::ScrollRect>();
            // Without a scroll component the speed counts as 0, which settles on the nearest page.
            if (DlgCardSetHelp* dialog = self.Get())
                dialog->OnDragReleased(scroll ? scroll->velocity.x : 0);
        };
        list->onNearestChanged.AddListener(*this, [self](int page) {
            if (DlgCardSetHelp* dialog = self.Get()) dialog->OnNearestChanged(page);
        });
        pages_ = list;
    }
    BindButton("ImageClose", &DlgCardSetHelp::OnCloseClick);
    next_ = BindButton("ImageNext", &DlgCardSetHelp::OnNextClick);
    prev_ = BindButton("ImagePrev", &DlgCardSetHelp::OnPrevClick);
}

void DlgCardSetHelp::Start() {
    DialogBehaviour::Start();
    if (engine::ListView* list = pages_.Get())
        list->Init(kPageCount, [](engine::ListView& view, int index, int, int) {
            // Names count from 1 and indexes from 0: index 0 asks for CardHelpPage1, index 3 for
            // CardHelpPage4. The factory loads the template under this same name.
            return view.NewItem(fmt::format("CardHelpPage{}", index + 1));
        });
    AnalyticsLogger::LogEvent("CC_CardSetHelp_Start");
}

void DlgCardSetHelp::OnDestroy() {
    DialogBehaviour::OnDestroy();
    // The factory loads the page templates through this group, so they are let go together here.
    assets_.ReleaseAll();
}

void DlgCardSetHelp::OnDragReleased(float speed) {
    engine::ListView* list = pages_.Get();
    if (!list) return;
    const int nearest = list->NearestIndex();
    // With no nearest page on screen there is no edge to measure, so no snap is asked for.
    if (nearest < 0 || !list->IsItemOnScreen(nearest)) return;
    engine::ScrollRect* scroll = list->GetComponent<engine::ScrollRect>();
    const float viewLeft =
        scroll && scroll->GetViewport() ? scroll->GetViewport()->Rect().LocalRect().x : 0;
    // Measured from the viewport's left edge: a corner at -330 in a viewport starting at -300
    // gives -30, a page hanging over the left side.
    const float corner = list->ItemCornerInView(nearest).x - viewLeft;
    list->SnapTo(SnapTarget(nearest, speed, corner));
}

void DlgCardSetHelp::OnNearestChanged(int page) {
    // A page without a dot is ignored altogether, so nearest_ keeps its last value.
    if (page < 0 || page >= kPageCount || page >= static_cast<int>(dots_.size())) return;
    nearest_ = page;
    ShowPage(page);
}

void DlgCardSetHelp::ShowPage(int page) {
    if (LumoButton* prev = prev_.Get()) prev->GetNode().SetActive(page > 0);
    if (LumoButton* next = next_.Get()) next->GetNode().SetActive(page < kPageCount - 1);
    for (std::size_t i = 0; i < dots_.size(); ++i) {
        const bool current = static_cast<int>(i) == page;
        SetActive(dots_[i].full.Get(), current);
        SetActive(dots_[i].empty.Get(), !current);
    }
}

// Redraws the dots and arrows at once but leaves nearest_ to the list's event. Until the first
// such event nearest_ is -1 and both arrows do nothing.
void DlgCardSetHelp::OnNextClick() {
    if (nearest_ < 0 || nearest_ >= kPageCount - 1) return;
    if (engine::ListView* list = pages_.Get()) list->SnapTo(nearest_ + 1);
    ShowPage(nearest_ + 1);
}

void DlgCardSetHelp::OnPrevClick() {
    if (nearest_ <= 0 || nearest_ >= kPageCount) return;
    if (engine::ListView* list = pages_.Get()) list->SnapTo(nearest_ - 1);
    ShowPage(nearest_ - 1);
}

}  // namespace quillo
