#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/rummy/rules/CardGroup.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace quillo {

// The frame drawn around one group on the declare board, with its life tip ("TmpText").
class DeclareGroupFrame final : public engine::Component {
public:
    void UpdateLayerOrder(std::string_view layerName, int order);
    // "First Life", "Second Life", "Life" or "Set"; None keeps the text.
    void SetTip(rummy::GroupLife life);
    void SetTipFontSize(float size);
    static std::string_view TipText(rummy::GroupLife life);
    engine::Text* Tip() const { return tip_.Get(); }

protected:
    void Awake() override;

private:
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Text> tip_;
};

}  // namespace quillo
