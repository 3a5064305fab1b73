#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Font.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// The fonts of the package by name ("Font_" + name), loaded once and kept while the app runs. A
// font that did not load is remembered as missing and not asked for again. Start-up puts it on
// the long-lived service object. Main thread only.
class FontCacheManager final : public engine::Component {
public:
    static constexpr std::string_view kAddressPrefix = "Font_";

    // The live manager, or null.
    static FontCacheManager* Instance() { return instance_.Get(); }

    // Null when the font is not in the package.
    std::shared_ptr<engine::Font> GetFontAsset(std::string_view name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<FontCacheManager> instance_;
    AssetGroup assetGroup_;
    std::map<std::string, std::shared_ptr<engine::Font>, std::less<>> fontCache_;
};

}  // namespace quillo
