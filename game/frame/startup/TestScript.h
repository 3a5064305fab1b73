#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace quillo {

// A paint test: clicks and drags over its image paint a writable copy of the image's sprite in
// `clr`, one pixel or a square brush. Nothing in the game adds it. Main thread only.
class TestScript final : public engine::Component,
                         public engine::IPointerClickHandler,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler {
public:
    engine::Color clr = engine::Color::White();
    int BrushSize = 1;

    // The image painted on; its own node's image unless set before it wakes.
    void SetImage(engine::Image* image) { img_ = image; }
    engine::Image* GetImage() const { return img_.Get(); }
    const std::shared_ptr<engine::Texture>& PaintTexture() const { return paintTexture_; }

    // Paints at a pixel of the texture counted from its bottom-left corner.
    void PaintPixel(int x, int y);

    void OnPointerClick(engine::PointerEventData& data) override { Paint(data); }
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData& data) override { Paint(data); }

protected:
    void Awake() override;

private:
    void Paint(const engine::PointerEventData& data);
    void ShowTexture();

    engine::Handle<engine::Image> img_;
    std::shared_ptr<engine::Texture> paintTexture_;
};

}  // namespace quillo
