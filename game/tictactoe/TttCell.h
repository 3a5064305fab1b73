#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace quillo {

class LumoButton;
class TttGameRuntime;

// One cell of the board: its mark image "Image" and its touch area "Button". A press goes to the
// game flow, which alone decides whether a mark may go there.
class TttCell final : public engine::Component {
public:
    int Row = 0;
    int Col = 0;

    void Bind(TttGameRuntime& runtime);
    // The mark becomes opaque and shows the sprite.
    void SetPlayerMarkSprite(std::shared_ptr<engine::Sprite> sprite);
    // The mark becomes transparent and loses its sprite; the touch state stays.
    void Reset();
    void SetSizeDelta(float x, float y);
    // Whether the touch area takes presses.
    void SetClickable(bool on);
    bool Clickable() const;
    bool HasMark() const;

    engine::Node* ButtonNode() const;

protected:
    void Awake() override;

private:
    engine::Handle<engine::Image> mark_;
    engine::Handle<engine::Image> button_;
    engine::Handle<TttGameRuntime> runtime_;
};

}  // namespace quillo
