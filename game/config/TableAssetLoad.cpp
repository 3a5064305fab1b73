#include "game/config/TableAssetLoad.h"

#include <memory>
#include <utility>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TextAsset.h"

namespace quillo {

void LoadTableAssetAsync(
    std::string_view assetName,
    std::function<void(std::optional<std::span<const std::uint8_t>>)> onLoaded) {
    auto handle = engine::AssetSystem::LoadAssetAsync<engine::TextAsset>(assetName);
    // A handle that is not valid would never complete, and its owner must report regardless.
    if (!handle.IsValid()) {
        onLoaded(std::nullopt);
        return;
    }
    handle.Completed(
        [onLoaded = std::move(onLoaded)](const engine::AssetHandle<engine::TextAsset>& done) {
            if (const std::shared_ptr<engine::TextAsset> asset = done.Result())
                onLoaded(asset->GetBytes());
            else
                onLoaded(std::nullopt);
            engine::AssetHandle<engine::TextAsset> release = done;
            release.Release();
        });
}

}  // namespace quillo
