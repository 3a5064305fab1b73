/*
 * Ties a texture to a pixel rectangle and turns that rectangle, or the part inside its slicing
 * border, into texture coordinates.
 */
#include "engine/render/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture> texture, std::string name, RectInt rect,
               SpriteBorder border, float pixelsPerUnit)
    : texture_(std::move(texture)),
      name_(std::move(name)),
      rect_(rect),
      border_(border),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f) {
    if (rect_.Empty() && texture_) rect_ = {0, 0, texture_->Width(), texture_->Height()};
}

UvRect Sprite::OuterUV() const {
    if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {};
    float w = static_cast<float>(texture_->Width());
    float h = static_cast<float>(texture_->Height());
    // rect_ counts rows downwards and v counts upwards, so the bottom edge gives the smaller v:
    // with h 100, rect_.y 10 and YMax() 30, v runs from 0.7 to 0.9.
    return {rect_.x / w, (h - rect_.YMax()) / h, rect_.XMax() / w, (h - rect_.y) / h};
}

UvRect Sprite::InnerUV() const {
    if (!texture_ || texture_->Width() == 0 || texture_->Height() == 0) return {};
    float w = static_cast<float>(texture_->Width());
    float h = static_cast<float>(texture_->Height());
    UvRect o = OuterUV();
    return {o.uMin + border_.left / w, o.vMin + border_.bottom / h, o.uMax - border_.right / w,
            o.vMax - border_.top / h};
}

}  // namespace engine
