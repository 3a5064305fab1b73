/*
 * Sorts a group's frame among the cards through a canvas on its own node and writes the life tip;
 * the label is looked up once on waking, and a frame without one is still sorted but shows no tip.
 */
#include "game/rummy/DeclareGroupFrame.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace quillo {

void DeclareGroupFrame::Awake() {
    canvas_ = GetNode().GetOrAddComponent<engine::Canvas>();
    if (engine::Node* label = GetNode().Find("TmpText")) tip_ = label->GetComponent<engine::Text>();
}

void DeclareGroupFrame::UpdateLayerOrder(std::string_view layerName, int order) {
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    // The flag goes with the layer and order below, which are meant to hold for this frame alone.
    canvas->overrideSorting = true;
    canvas->sortingLayerName = std::string(layerName);
    canvas->sortingOrder = order;
}

std::string_view DeclareGroupFrame::TipText(rummy::GroupLife life) {
    switch (life) {
        case rummy::GroupLife::FirstLife:
            return "First Life";
        case rummy::GroupLife::SecondLife:
            return "Second Life";
        case rummy::GroupLife::Life:
            return "Life";
        case rummy::GroupLife::Set:
            return "Set";
        case rummy::GroupLife::None:
            // None ends in an empty view; SetTip turns it away before asking, so the label is not
            // blanked.
            break;
    }
    return {};
}

void DeclareGroupFrame::SetTip(rummy::GroupLife life) {
    if (life == rummy::GroupLife::None) return;
    if (engine::Text* label = tip_.Get()) label->SetText(std::string(TipText(life)));
}

void DeclareGroupFrame::SetTipFontSize(float size) {
    if (engine::Text* label = tip_.Get()) label->fontSize = size;
}

}  // namespace quillo
