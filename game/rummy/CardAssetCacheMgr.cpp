/*
 * Loads the card atlas at the first lookup and keeps each result by name, a null for a miss
 * included.
 */
#include "game/rummy/CardAssetCacheMgr.h"

#include "engine/core/Log.h"

namespace quillo {

std::shared_ptr<engine::Sprite> CardAssetCacheMgr::LoadSubSprite(std::string_view name) {
    if (auto found = sprites_.find(name); found != sprites_.end()) return found->second;
    if (!atlasRequested_) {
        // Set before the load, so a failed atlas is logged once and not requested again for each
        // card.
        atlasRequested_ = true;
        atlas_ = assetGroup_.LoadSubAssetsSync<engine::Sprite>(kAtlasAddress);
        if (atlas_.Status() != engine::AssetStatus::Succeeded) {
            engine::LogError("CardAssetCacheMgr: cannot load {}: {}", kAtlasAddress,
                             atlas_.Error());
        }
    }
    std::shared_ptr<engine::Sprite> sprite = atlas_.GetSubAssetObject(name);
    // Reported only for a loaded atlas, since a failed load has its own message.
    if (!sprite && atlas_.Status() == engine::AssetStatus::Succeeded) {
        engine::LogError("CardAssetCacheMgr: {} has no sprite {}", kAtlasAddress, name);
    }
    sprites_.emplace(std::string(name), sprite);
    return sprite;
}

void CardAssetCacheMgr::OnDestroy() {
    sprites_.clear();
    assetGroup_.ReleaseAll();
}

}  // namespace quillo
