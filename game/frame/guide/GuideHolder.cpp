/*
 * Runs one tutorial step at a time as a chain of timed effects. ShowGuide activates the overlay,
 * stores the step's actions and starts the hole's move, the dark layer's fade and the timeout
 * together. When the hole arrives, OnHoleMoved measures the tip, places it and fades it in. Taps
 * and the timeout all end in RunThenClose, which compares shownCount_ before and after the action,
 * so a guide opened by that action is not closed along with the old one.
 */
#include "game/frame/guide/GuideHolder.h"

#include <algorithm>
#include <utility>

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/guide/GuideDimImage.h"

namespace quillo {

namespace {

constexpr std::string_view kGuideLayer = "Guide";

// Changes the alpha alone, so the graphic keeps its own colour; null is ignored, which lets
// callers pass an unchecked handle's content.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

// The window root's dialog camera: the collector above that names "DialogCamera".
engine::Camera* FindDialogCamera(engine::Node& from) {
    // Starts at the parent, so the overlay's own collector is not asked. A collector without the
    // key is passed over and the climb goes on; the nearest one that has it wins.
    for (engine::Node* n = from.Parent(); n; n = n->Parent()) {
        auto* rc = n->GetComponent<engine::ReferenceCollector>();
        if (!rc) continue;
        if (auto* camera = rc->Get<engine::Camera>("DialogCamera")) return camera;
    }
    return nullptr;
}

// Null in, null out, so Awake can call it for a part the collector did not have. The transition is
// off so that the button's states do not tint a graphic whose colour the guide drives itself.
engine::Button* ButtonOn(engine::Graphic* graphic) {
    if (!graphic) return nullptr;
    auto* button = graphic->GetNode().GetOrAddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    return button;
}

}  // namespace

void GuideHolder::Awake() {
    instance_ = this;
    BindDialogCamera();
    // Sorted on its own: an overlay nested in a scene's canvas would otherwise draw under the
    // scene's own sorted canvases (the hand's cards), dark layer, bubble and finger alike.
    if (auto* own = GetComponent<engine::Canvas>()) {
        own->sortingLayerName = kGuideLayer;
        own->overrideSorting = true;
    }

    auto* rc = GetComponent<engine::ReferenceCollector>();
    if (!rc) {
        engine::LogError("The guide overlay on {} has no reference collector", GetNode().Path());
        // The part handles stay null after this return; ShowGuide and its callbacks test each one
        // before use.
        return;
    }
    holeMask_ = rc->Get<engine::Image>("GuideMask");
    dimBackground_ = rc->Get<engine::Image>("GuideImageBg");
    if (engine::Node* fingerNode = rc->GetTreeNode("FingerComponent")) {
        finger_ = fingerNode->GetOrAddComponent<FingerComponent>();
    }
    tipBackground_ = rc->Get<engine::Image>("ImageTipBg");
    tipText_ = rc->Get<engine::Text>("TmpTip");
    if (!holeMask_ || !dimBackground_ || !tipBackground_ || !tipText_) {
        engine::LogError("The guide overlay on {} misses some of its keys", GetNode().Path());
    }
    if (auto* dim = dynamic_cast<GuideDimImage*>(dimBackground_.Get())) {
        dim->SetHole(holeMask_ ? &holeMask_->GetNode() : nullptr);
    }

    holeButton_ = ButtonOn(holeMask_.Get());
    if (auto* button = holeButton_.Get())
        button->onClick.AddListener(*this, [this] { OnHoleClick(); });
    backgroundButton_ = ButtonOn(dimBackground_.Get());
    if (auto* button = backgroundButton_.Get()) {
        button->onClick.AddListener(*this, [this] { OnBackgroundClick(); });
        // Stays off until a dark layer fade completes in ShowGuide, so a tap during the first
        // guide's opening does not close it through the background.
        button->SetInteractable(false);
    }
}

void GuideHolder::BindDialogCamera() {
    engine::Camera* camera = FindDialogCamera(GetNode());
    if (!camera) {
        engine::LogWarning("The guide overlay on {} finds no dialog camera", GetNode().Path());
        return;
    }
    for (engine::Canvas* canvas : GetNode().GetComponentsInChildren<engine::Canvas>()) {
        canvas->SetWorldCamera(camera);
    }
}

void GuideHolder::Start() {
    // A guide asked for before the first frame stays up.
    if (shownCount_ == 0) GetNode().SetActive(false);
}

void GuideHolder::OnDestroy() {
    // Cleared only while it still points here: another overlay may have woken in the meantime and
    // put itself in instance_.
    if (instance_.Get() == this) instance_ = nullptr;
}

void GuideHolder::ShowGuide(GuideStep step, engine::Vector2 holeSize, engine::Vector2 holePosition,
                            std::string text, std::function<void()> onHoleClick,
                            std::function<void()> onClose, std::function<void()> onBackgroundClick,
                            bool showFinger, GuideTipAlignX tipAlignX, GuideTipAlignY tipAlignY,
                            float timeout, bool holeClickOnTimeout) {
    // Counted before anything else, because RunThenClose recognises a newly opened guide by this
    // number alone.
    ++shownCount_;
    // The overlay's tweens end with its node; the component may go first.
    const engine::Handle<GuideHolder> self(this);
    // Shown first and laid out at once: a canvas hidden since it woke has not been sized for the
    // screen yet, and the hole and the finger are placed in world space.
    GetNode().SetActive(true);
    if (engine::UiSystem* ui = engine::UiSystem::Of(GetHost())) ui->Layout();
    AnalyticsLogger::LogEvent("Guide_" + std::string(GuideStepName(step)));
    // OnHoleMoved adds a fresh component for each guide, so the previous one goes first; otherwise
    // they would pile up on the dark layer.
    if (auto* previous = penetrate_.Get()) previous->Destroy();
    penetrate_ = nullptr;
    holeClickOnTimeout_ = holeClickOnTimeout;
    // Emptied here, so KeepTipClearOf has to be called after ShowGuide, and before the hole's move
    // ends kMoveTime later, when OnHoleMoved reads the list.
    keepClear_.clear();
    onHoleClick_ = std::move(onHoleClick);
    onClose_ = std::move(onClose);
    onBackgroundClick_ = std::move(onBackgroundClick);
    SetAlpha(tipText_.Get(), 0);
    SetAlpha(tipBackground_.Get(), 0);

    // Depth does not matter on a 2D canvas; the hole keeps its own.
    engine::Vector3 target{holePosition.x, holePosition.y, 0};
    // Stopped before new ones start, or the previous guide's move could still finish and place the
    // tip with that guide's alignment.
    holeSizeTween_.Kill();
    holeMoveTween_.Kill();
    if (engine::Image* hole = holeMask_.Get()) {
        engine::Node& holeNode = hole->GetNode();
        target.z = holeNode.Rect().Position().z;
        // Each guide opens from a 500 by 500 hole at the world origin: for a holeSize of 120 by
        // 160 it shrinks to that while travelling to the target. Both tweens last kMoveTime,
        // because the move's end places the tip by the hole's size at that moment.
        holeNode.Rect().sizeDelta = {kStartHoleSize, kStartHoleSize};
        holeNode.Rect().SetPosition({0, 0, target.z});
        holeSizeTween_ = engine::DoSizeDelta(holeNode, holeSize, kMoveTime).SetLink(GetNode());
        holeMoveTween_ = engine::DoMove(holeNode, target, kMoveTime)
                             .SetLink(GetNode())
                             .OnComplete([self, tipAlignX, tipAlignY] {
                                 if (GuideHolder* holder = self.Get())
                                     holder->OnHoleMoved(tipAlignX, tipAlignY);
                             });
    }
    if (showFinger) {
        if (FingerComponent* finger = finger_.Get()) finger->PlayFingerAnimation(target);
    }
    if (engine::Text* tip = tipText_.Get()) tip->SetText(std::move(text));

    if (engine::Image* dim = dimBackground_.Get()) {
        SetAlpha(dim, 0);
        engine::DoFade(*dim, kDimAlpha, kMoveTime).SetLink(GetNode()).OnComplete([self] {
            GuideHolder* holder = self.Get();
            if (engine::Button* button = holder ? holder->backgroundButton_.Get() : nullptr) {
                button->SetInteractable(true);
            }
        });
    }
    // The previous guide's timer goes first, or it would run out during this guide and close it
    // early.
    timeoutTimer_.Kill();
    timeoutTimer_ = engine::DelayedCall(
        timeout,
        [self] {
            if (GuideHolder* holder = self.Get()) holder->OnTimeout();
        },
        true);
    timeoutTimer_.SetLink(GetNode());
}

// Second half of ShowGuide, run when the hole reaches its target. The tip is placed only now
// because its position is worked out from the hole's final position and size.
void GuideHolder::OnHoleMoved(GuideTipAlignX alignX, GuideTipAlignY alignY) {
    engine::Image* hole = holeMask_.Get();
    engine::Image* dim = dimBackground_.Get();
    if (hole && dim) {
        penetrate_ = dim->GetNode().AddComponent<EventPenetrate>();
        penetrate_->SetTarget(&hole->GetNode());
    }
    if (engine::Image* tip = tipBackground_.Get(); tip && hole) {
        // Laid out again before measuring: ShowGuide has set a new text, and the placement below
        // depends on the bubble's size.
        if (engine::UiSystem* ui = engine::UiSystem::Of(GetHost())) ui->Layout();
        const engine::Vector2 at{hole->Rect().LocalPosition().x, hole->Rect().LocalPosition().y};
        const engine::Vector2 tipSize = tip->Rect().Size();
        GuideTipPlacement placement =
            PlaceGuideTip(at, hole->Rect().Size(), tipSize.x, alignX, alignY);
        const engine::Vector2 layoutHalf{GetNode().Rect().Size().x / 2,
                                         GetNode().Rect().Size().y / 2};
        std::vector<GuideRect> keepClear;
        for (const auto& node : keepClear_) {
            if (!node || !node->ActiveInHierarchy()) continue;
            // Starts inside out, so the first corner replaces both min and max. The corners are
            // converted from world space to the overlay's local space, the one the tip is placed
            // in.
            GuideRect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
            for (const engine::Vector3& corner : node->Rect().GetWorldCorners()) {
                const engine::Vector3 local = GetNode().Rect().InverseTransformPoint(corner);
                r.min = {std::min(r.min.x, local.x), std::min(r.min.y, local.y)};
                r.max = {std::max(r.max.x, local.x), std::max(r.max.y, local.y)};
            }
            keepClear.push_back(r);
        }
        // PlaceGuideTip looks only at the hole and the layout's width; this second pass moves the
        // bubble if it covers the finger or a kept rectangle, or leaves the canvas. Only Bottom
        // tries below first; Top and Center try above first.
        placement =
            ClearGuideTip(placement, tipSize, GuideRect::Around(at, hole->Rect().Size()),
                          FingerRect(at), keepClear, layoutHalf, alignY == GuideTipAlignY::Bottom);
        // The pivot belongs to the position: the same point with another pivot would shift the
        // bubble by up to its whole size.
        tip->Rect().pivot = placement.pivot;
        tip->Rect().SetLocalPosition({placement.position.x, placement.position.y, 0});
    }
    if (engine::Text* text = tipText_.Get()) engine::DoFade(*text, 1, kMoveTime).SetLink(GetNode());
    if (engine::Image* tip = tipBackground_.Get()) {
        engine::DoFade(*tip, 1, kMoveTime).SetLink(GetNode());
    }
}

GuideRect GuideHolder::FingerRect(engine::Vector2 target) const {
    FingerComponent* finger = finger_.Get();
    engine::Image* image = finger ? finger->GetImage() : nullptr;
    // An empty rectangle at the hole's centre, already within the hole's own rectangle, so it adds
    // nothing more to avoid.
    if (!image || !finger->IsPlaying()) return {target, target};
    // The image hangs from its pivot at the target and bobs up by the lift.
    const engine::Vector2 size = image->Rect().Size();
    const engine::Vector2 pivot = image->Rect().pivot;
    // For a 100 by 120 picture with pivot (0.5, 1) and target (0, 0), min is (-50, -120) and max
    // is (50, kLift): the top is raised so the tip also clears the highest point of the bounce.
    const engine::Vector2 min{target.x - pivot.x * size.x, target.y - pivot.y * size.y};
    return {min, {min.x + size.x, min.y + size.y + FingerComponent::kLift}};
}

void GuideHolder::OnHoleClick() {
    RunThenClose(onHoleClick_);
}

void GuideHolder::OnBackgroundClick() {
    RunThenClose(onBackgroundClick_);
}

// Without holeClickOnTimeout_ the action is empty, so the guide just closes and only onClose_
// runs.
void GuideHolder::OnTimeout() {
    RunThenClose(holeClickOnTimeout_ ? onHoleClick_ : std::function<void()>{});
}

// If the action shows another guide, the count differs and Close is skipped, so the old guide's
// onClose_ does not run either. If it calls Dismiss, the count is unchanged and Close still runs,
// but finds onClose_ already empty.
void GuideHolder::RunThenClose(const std::function<void()>& action) {
    const std::uint64_t shown = shownCount_;
    // A copy: the action may show the next guide, which replaces the stored one.
    if (std::function<void()> run = action) run();
    if (shownCount_ == shown) Close();
}

void GuideHolder::KeepTipClearOf(std::vector<engine::Handle<engine::Node>> nodes) {
    keepClear_ = std::move(nodes);
}

void GuideHolder::Dismiss() {
    // Timer and tweens stop first, so neither OnTimeout nor OnHoleMoved follows for a guide that
    // is gone.
    timeoutTimer_.Kill();
    holeSizeTween_.Kill();
    holeMoveTween_.Kill();
    onHoleClick_ = nullptr;
    onClose_ = nullptr;
    onBackgroundClick_ = nullptr;
    if (auto* penetrate = penetrate_.Get()) penetrate->Destroy();
    penetrate_ = nullptr;
    GetNode().SetActive(false);
}

void GuideHolder::Close() {
    timeoutTimer_.Kill();
    // Hidden before onClose_ runs: that action may show the next guide, which would otherwise be
    // hidden right after it opened. It runs from a copy because ShowGuide replaces the stored one.
    GetNode().SetActive(false);
    if (std::function<void()> run = onClose_) run();
}

}  // namespace quillo
