#include "game/frame/startup/TestScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"

namespace quillo {

void TestScript::Awake() {
    if (!img_) img_ = GetComponent<engine::Image>();
    engine::Image* image = img_.Get();
    if (!image || !image->sprite) return;
    const engine::Sprite& source = *image->sprite;
    const engine::RectInt r = source.Rect();
    paintTexture_ = std::make_shared<engine::Texture>(r.width, r.height);
    for (int y = 0; y < r.height; ++y) {
        for (int x = 0; x < r.width; ++x) {
            paintTexture_->SetPixel(x, y, source.GetTexture()->GetPixel(r.x + x, r.y + y));
        }
    }
    ShowTexture();
}

void TestScript::ShowTexture() {
    engine::Image* image = img_.Get();
    if (!image || !paintTexture_) return;
    std::string name = image->sprite ? image->sprite->Name() : "Paint";
    engine::SpriteBorder border = image->sprite ? image->sprite->Border() : engine::SpriteBorder{};
    float ppu = image->sprite ? image->sprite->PixelsPerUnit() : 100.0f;
    image->sprite =
        std::make_shared<engine::Sprite>(paintTexture_, name, engine::RectInt{}, border, ppu);
}

void TestScript::Paint(const engine::PointerEventData& data) {
    engine::Image* image = img_.Get();
    if (!image || !paintTexture_) return;
    const engine::Camera* camera =
        data.pressEventCamera ? data.pressEventCamera : data.enterEventCamera;
    engine::Vector2 local = engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        image->Rect(), data.position, camera);
    engine::Rect rect = image->Rect().LocalRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    float x = (local.x - rect.x) * static_cast<float>(paintTexture_->Width()) / rect.width;
    float y = (local.y - rect.y) * static_cast<float>(paintTexture_->Height()) / rect.height;
    PaintPixel(static_cast<int>(std::max(0.0f, x)), static_cast<int>(std::max(0.0f, y)));
}

void TestScript::PaintPixel(int x, int y) {
    if (!paintTexture_) return;
    const int width = paintTexture_->Width();
    const int height = paintTexture_->Height();
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const engine::Color32 c = engine::ToColor32(clr);
    // The texture's rows run from the top; painting counts from the bottom.
    auto set = [&](int px, int py) { paintTexture_->SetPixel(px, height - 1 - py, c); };
    if (BrushSize <= 1) {
        set(x, y);
    } else {
        const int x0 = std::max(0, x - BrushSize / 2);
        const int y0 = std::max(0, y - BrushSize / 2);
        const int x1 = std::min(width - 1, x - BrushSize / 2 + BrushSize);
        const int y1 = std::min(height - 1, y - BrushSize / 2 + BrushSize);
        for (int py = y0; py <= y1; ++py) {
            for (int px = x0; px <= x1; ++px) set(px, py);
        }
    }
    ShowTexture();
}

}  // namespace quillo
