/*
 * Shows a mark in one board cell and passes presses on its button to the game runtime. Awake finds
 * the two images and clears the mark, and Bind supplies the runtime. The image's sprite and alpha
 * are themselves the record of whether the cell is marked, and the button's raycastTarget is the
 * record of whether it takes presses.
 */
#include "game/tictactoe/TttCell.h"

#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "engine/ui/Image.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo {

void TttCell::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* image = FindRequired(node, "Image", "TttCell"))
        mark_ = image->GetOrAddComponent<engine::Image>();
    if (engine::Node* button = FindRequired(node, "Button", "TttCell")) {
        button_ = button->GetOrAddComponent<engine::Image>();
        LumoButton* lumo = button->GetOrAddComponent<LumoButton>();
        // The runtime is looked up at each press, so Bind may come after this listener is added. A
        // press with no runtime does nothing.
        lumo->onClick.AddListener(*this, engine::BindWeak(this, [](TttCell& cell) {
            if (TttGameRuntime* runtime = cell.runtime_.Get()) runtime->OnCellClick(cell);
        }));
    }
    // Must follow the lookup of mark_, since Reset does nothing without it.
    Reset();
}

void TttCell::Bind(TttGameRuntime& runtime) {
    runtime_ = engine::Handle<TttGameRuntime>(&runtime);
}

void TttCell::SetPlayerMarkSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* mark = mark_.Get();
    if (!mark) return;
    mark->sprite = std::move(sprite);
    // Only the alpha changes; the colour set on the image is kept, here and in Reset.
    engine::Color c = mark->color;
    c.a = 1;
    mark->SetColor(c);
}

void TttCell::Reset() {
    engine::Image* mark = mark_.Get();
    if (!mark) return;
    mark->sprite = nullptr;
    engine::Color c = mark->color;
    c.a = 0;
    mark->SetColor(c);
}

// Resizes the cell, its button and its mark together. For a size of 216 the mark becomes 172.8,
// leaving 21.6 on each side if it is centred.
void TttCell::SetSizeDelta(float x, float y) {
    GetNode().Rect().sizeDelta = {x, y};
    if (engine::Image* button = button_.Get()) button->GetNode().Rect().sizeDelta = {x, y};
    // The mark keeps a margin inside the cell so that neighbouring marks never touch.
    if (engine::Image* mark = mark_.Get()) mark->GetNode().Rect().sizeDelta = {x * 0.8f, y * 0.8f};
}

void TttCell::SetClickable(bool on) {
    if (engine::Image* button = button_.Get()) button->raycastTarget = on;
}

// False as well when the button image was not found.
bool TttCell::Clickable() const {
    const engine::Image* button = button_.Get();
    return button && button->raycastTarget;
}

// Needs both a sprite and a visible alpha, so a cell given a null sprite counts as unmarked
// although its alpha is 1.
bool TttCell::HasMark() const {
    const engine::Image* mark = mark_.Get();
    return mark && mark->sprite && mark->color.a > 0;
}

engine::Node* TttCell::ButtonNode() const {
    engine::Image* button = button_.Get();
    return button ? &button->GetNode() : nullptr;
}

}  // namespace quillo
