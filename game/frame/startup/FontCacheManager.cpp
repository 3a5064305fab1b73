#include "game/frame/startup/FontCacheManager.h"

namespace quillo {

void FontCacheManager::Awake() {
    instance_ = this;
}

void FontCacheManager::OnDestroy() {
    assetGroup_.ReleaseAll();
    if (instance_.Get() == this) instance_ = nullptr;
}

std::shared_ptr<engine::Font> FontCacheManager::GetFontAsset(std::string_view name) {
    if (auto it = fontCache_.find(name); it != fontCache_.end()) return it->second;
    std::string address = std::string(kAddressPrefix) + std::string(name);
    std::shared_ptr<engine::Font> font = assetGroup_.LoadAssetSync<engine::Font>(address).Result();
    fontCache_.emplace(std::string(name), font);
    return font;
}

}  // namespace quillo
