#pragma once

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class RawImage;
}

namespace quillo {

enum class WebpError { InvalidHeader, DecodingError };

std::string_view WebpErrorName(WebpError error);

// Card art is at most this wide and high; a larger header is refused before any pixel memory.
inline constexpr int kMaxWebpSide = 1024;

// WebP bytes to an RGBA texture of the image's size, without mip-maps.
std::expected<std::shared_ptr<engine::Texture>, WebpError> DecodeWebp(
    std::span<const std::uint8_t> bytes);

// Loads WebP byte assets into raw images. A missing or bad asset logs
// "Webp Load Error : <name>" and leaves the image as it was. Main thread only.
class WebpLoader : public engine::Component {
public:
    // Fire and forget: the image shows the art and `onComplete` runs once the bytes have loaded
    // and decoded; nothing happens once the loader or the image is gone.
    void AsyncLoadWebp(engine::RawImage* image, std::string_view assetName,
                       std::function<void()> onComplete);

    void OnDestroy() override;

private:
    AssetGroup assets_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quillo
