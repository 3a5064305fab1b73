#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// The table's cache of card sprites: every sub-sprite of the card atlas, looked up once by name
// and then served from memory. Lives on the table's runtime object; its assets are released with
// the table.
class CardAssetCacheMgr : public engine::Component {
public:
    static constexpr std::string_view kAtlasAddress = "GameBoards_CardSuit0";

    // The sub-sprite of the card atlas with that name, or null when the atlas has none (a miss is
    // cached too, and logged once).
    std::shared_ptr<engine::Sprite> LoadSubSprite(std::string_view name);

protected:
    void OnDestroy() override;

private:
    AssetGroup assetGroup_;
    engine::SubAssetsHandle<engine::Sprite> atlas_;
    bool atlasRequested_ = false;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites_;
};

}  // namespace quillo
