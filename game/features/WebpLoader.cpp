/*
 * Turns WebP asset bytes into textures and puts them on raw images. AsyncLoadWebp starts the load,
 * and its completion handler decodes the bytes with DecodeWebp, sets the texture and runs the
 * caller's callback. A failure comes back as a WebpError, which the handler logs by name. The
 * handler holds only weak references to loader and image, so either may go while the load runs.
 */
#include "game/features/WebpLoader.h"

#include <vector>

#include <webp/decode.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"

namespace quillo {

std::string_view WebpErrorName(WebpError error) {
    return error == WebpError::InvalidHeader ? "InvalidHeader" : "DecodingError";
}

std::expected<std::shared_ptr<engine::Texture>, WebpError> DecodeWebp(
    std::span<const std::uint8_t> bytes) {
    WebPBitstreamFeatures features;
    if (bytes.empty() || WebPGetFeatures(bytes.data(), bytes.size(), &features) != VP8_STATUS_OK)
        return std::unexpected(WebpError::InvalidHeader);
    // Checked before the size is computed and allocated: at the limit of 1024 x 1024 the buffer
    // takes 4,194,304 bytes, and zero or negative sides never reach the casts below.
    if (features.width <= 0 || features.height <= 0 || features.width > kMaxWebpSide ||
        features.height > kMaxWebpSide)
        return std::unexpected(WebpError::InvalidHeader);
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return std::unexpected(WebpError::DecodingError);
    const auto width = static_cast<std::size_t>(features.width);
    const auto height = static_cast<std::size_t>(features.height);
    std::vector<std::uint8_t> rgba(width * height * 4);
    // Decoded straight into the texture's pixels: no second copy.
    config.output.colorspace = MODE_RGBA;
    // With external memory libwebp writes into rgba and WebPFreeDecBuffer leaves that buffer
    // alone, so the vector can still be moved into the texture after the free.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = rgba.data();
    // Bytes per row, not pixels: an image 300 wide has a stride of 1200.
    config.output.u.RGBA.stride = features.width * 4;
    config.output.u.RGBA.size = rgba.size();
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) return std::unexpected(WebpError::DecodingError);
    return std::make_shared<engine::Texture>(features.width, features.height, std::move(rgba));
}

void WebpLoader::AsyncLoadWebp(engine::RawImage* image, std::string_view assetName,
                               std::function<void()> onComplete) {
    if (!image) return;
    auto handle = assets_.LoadAssetAsync<engine::TextAsset>(assetName);
    if (!handle.IsValid()) {
        engine::LogError("Webp Load Error : {}", WebpErrorName(WebpError::InvalidHeader));
        return;
    }
    // alive_ holds the only strong reference, so its reset in OnDestroy makes this one expire.
    std::weak_ptr<bool> alive = alive_;
    engine::Handle<engine::RawImage> target(image);
    handle.Completed([alive, target, onComplete = std::move(onComplete)](
                         const engine::AssetHandle<engine::TextAsset>& done) {
        if (alive.expired()) return;
        const std::shared_ptr<engine::TextAsset> asset = done.Result();
        // Starts as an error so that a load without an asset takes the same logging path as a bad
        // header.
        std::expected<std::shared_ptr<engine::Texture>, WebpError> texture =
            std::unexpected(WebpError::InvalidHeader);
        if (asset) texture = DecodeWebp(asset->GetBytes());
        if (!texture) {
            engine::LogError("Webp Load Error : {}", WebpErrorName(texture.error()));
            return;
        }
        engine::RawImage* shown = target.Get();
        if (!shown) return;
        shown->texture = std::move(*texture);
        if (onComplete) onComplete();
    });
}

void WebpLoader::OnDestroy() {
    // Dropped before the release, so a completion that runs from here on does nothing.
    alive_.reset();
    assets_.ReleaseAll();
}

}  // namespace quillo
