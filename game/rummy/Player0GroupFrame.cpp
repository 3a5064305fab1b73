/*
 * Sizes, sorts, labels and moves the frame of one card group through a canvas and a text that
 * Awake looks up. Until Awake has run both handles are empty, so order and tip changes are dropped
 * and SortingOrder gives 0.
 */
#include "game/rummy/Player0GroupFrame.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {

using rummy::GroupLife;

void Player0GroupFrame::Awake() {
    engine::Node& node = GetNode();
    auto* canvas = node.GetComponent<engine::Canvas>();
    // A canvas already on the node is reused, and one is added only when there is none.
    canvas_ = canvas ? canvas : node.AddComponent<engine::Canvas>();
    if (engine::Node* text = FindInSubtree(node, "TmpText")) {
        tipText_ = text->GetComponent<engine::Text>();
    }
    // A missing text is logged once here; the frame still works, and SetTip then changes nothing.
    if (!tipText_) engine::LogError("Player0GroupFrame: {} has no text \"TmpText\"", node.Path());
}

void Player0GroupFrame::UpdateSizeDelta(float width, float height) {
    GetNode().Rect().sizeDelta = {width, height};
}

void Player0GroupFrame::UpdateOrder(int order) {
    if (!canvas_) return;
    canvas_->overrideSorting = true;
    canvas_->sortingOrder = order;
}

int Player0GroupFrame::SortingOrder() const {
    return canvas_ ? canvas_->sortingOrder : 0;
}

void Player0GroupFrame::SetTip(GroupLife life) {
    std::string_view tip;
    switch (life) {
        case GroupLife::FirstLife:
            tip = TipFirstLife;
            break;
        case GroupLife::SecondLife:
            tip = TipSecondLife;
            break;
        case GroupLife::Life:
            tip = TipLife;
            break;
        case GroupLife::Set:
            tip = TipSet;
            break;
        case GroupLife::None:
            return;
    }
    if (tipText_) tipText_->SetText(std::string(tip));
}

void Player0GroupFrame::MoveTo(engine::Vector3 worldPosition, float duration, engine::Node& owner) {
    // The old move must end first, or two tweens would pull the frame to different places.
    move_.Kill();
    move_ = engine::DoMove(GetNode(), worldPosition, duration);
    move_.SetLink(owner);
}

void Player0GroupFrame::Show(bool shown) {
    GetNode().SetActive(shown);
}

}  // namespace quillo
