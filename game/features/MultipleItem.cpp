/*
 * Keeps one slot's multiplier and shows it on the label. The number is stored even without a
 * label, so pricing still works when the text child is absent.
 */
#include "game/features/MultipleItem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace quillo {

// A missing label is logged, but a missing image is not.
void MultipleItem::Awake() {
    image_ = GetComponent<engine::Image>();
    if (engine::Node* value = GetNode().Find("TmpValue"))
        label_ = value->GetComponent<engine::Text>();
    if (!label_.Get()) engine::LogError("{}: no label \"TmpValue\"", Describe());
}

void MultipleItem::BindData(float multiplier) {
    multiplier_ = multiplier;
    // Shortest form: 2 reads X2, 1.5 reads X1.5.
    if (engine::Text* label = label_.Get()) label->SetText(fmt::format("X{}", multiplier));
}

}  // namespace quillo
