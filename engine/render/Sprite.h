#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"

namespace engine {

// A region of a texture: a whole image or one sub-sprite of an atlas, with its slicing border.
class Sprite {
public:
    // `rect` is in texture pixels with (0, 0) at the texture's top-left corner; an empty rect
    // means the whole texture.
    Sprite(std::shared_ptr<Texture> texture, std::string name, RectInt rect = {},
           SpriteBorder border = {}, float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    const std::string& Name() const { return name_; }
    const RectInt& Rect() const { return rect_; }
    const SpriteBorder& Border() const { return border_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    float Width() const { return static_cast<float>(rect_.width); }
    float Height() const { return static_cast<float>(rect_.height); }

    // The region's corners as texture coordinates (v upwards from the texture's bottom).
    UvRect OuterUV() const;
    // The part inside the slicing border.
    UvRect InnerUV() const;

private:
    std::shared_ptr<Texture> texture_;
    std::string name_;
    RectInt rect_;
    SpriteBorder border_;
    float pixelsPerUnit_;
};

}  // namespace engine
