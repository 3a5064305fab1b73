/*
 * Turns a room's pack level or a level's exponent into a pack goods id and puts that goods'
 * picture on an image. Both public setters end in SetPackImage, which holds the season check and
 * loads through assets_, so that OnDestroy can release every sprite together.
 */
#include "game/lobby/LobbyPackManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/data/GoodsManager.h"
#include "game/features/CardCollectManager.h"
#include "game/lobby/TablePack.h"

namespace quillo {

void LobbyPackManager::Awake() {
    instance_ = this;
}

void LobbyPackManager::OnDestroy() {
    assets_.ReleaseAll();
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyPackManager::SetPackImageSpriteByRoomPackLevel(engine::Image* image,
                                                         PackLevel packLevel) {
    // Match mode is looked up by pack level, with the exponent fixed at 0; level mode below varies
    // the exponent and keeps the level at One.
    SetPackImage(image, PackForTable(GameMode::Match, packLevel, 0));
}

void LobbyPackManager::SetPackImageSpriteByMultiWinnings(engine::Image* image, int exponent) {
    SetPackImage(image, PackForTable(GameMode::Level, PackLevel::One, exponent));
}

void LobbyPackManager::SetPackImage(engine::Image* image, std::int32_t goodsId) {
    if (!image) return;
    // Checked before any loading, so outside a season the image is hidden and no sprite is
    // fetched.
    if (!CardCollectManager::Instance().IsRunning()) {
        image->GetNode().SetActive(false);
        return;
    }
    // An earlier call outside a season may have hidden the node.
    image->GetNode().SetActive(true);
    const std::string address = GoodsManager::Instance().GetGoodsImage(goodsId);
    auto sprite =
        address.empty() ? nullptr : assets_.LoadAssetSync<engine::Sprite>(address).Result();
    if (!sprite) {
        engine::LogError("LobbyPackManager: no picture for pack goods {}", goodsId);
        return;
    }
    image->sprite = sprite;
}

}  // namespace quillo
