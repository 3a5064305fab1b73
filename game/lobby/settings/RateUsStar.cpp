/*
 * Shows one star as full or empty and passes its presses on to the rating dialog. The press
 * handler reads the dialog and the index when it runs, so Init may follow Awake.
 */
#include "game/lobby/settings/RateUsStar.h"

#include "engine/core/Node.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/settings/DlgRateUs.h"

namespace quillo {

void RateUsStar::Awake() {
    engine::Node& node = GetNode();
    imageFull_ = FindRequired(node, "ImageFull", "RateUsStar");
    imageEmpty_ = FindRequired(node, "ImageEmpty", "RateUsStar");
    if (engine::Node* button = FindRequired(node, "ImageButton", "RateUsStar")) {
        button_ = button->GetOrAddComponent<LumoButton>();
        // The listener holds a handle instead of a bare pointer, so a press that comes after the
        // star is gone does nothing.
        engine::Handle<RateUsStar> self(this);
        button_->onClick.AddListener(*this, [self] {
            RateUsStar* star = self.Get();
            if (!star) return;
            if (DlgRateUs* dialog = star->dialog_.Get()) dialog->OnStarClick(star->index_);
        });
    }
    FillStar(false);
}

void RateUsStar::Init(DlgRateUs& dialog, int index) {
    dialog_ = &dialog;
    index_ = index;
}

void RateUsStar::FillStar(bool full) {
    // Kept even when an image is missing, so IsFull() still answers.
    full_ = full;
    if (engine::Node* image = imageFull_.Get()) image->SetActive(full);
    if (engine::Node* image = imageEmpty_.Get()) image->SetActive(!full);
}

}  // namespace quillo
