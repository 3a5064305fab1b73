/*
 * Rolls for a card pack after the human's discards, flies its picture from the discard pile to its
 * place on the table, and hands the pack over on request. packIdGot_ carries the state:
 * CollectPack sets it once, ShowFlight and GetPackSprite read it, and PackGot grants it.
 */
#include "game/rummy/GamePackManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/config/GlobalConfigManager.h"
#include "game/config/RandomUtil.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsManager.h"
#include "game/features/CardCollectManager.h"
#include "game/lobby/TablePack.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {

void GamePackManager::Awake() {
    engine::Node* image = FindBoundNode(GetNode(), "PackImage");
    if (!image) {
        engine::LogError("GamePackManager: the table has no \"PackImage\"; packs show nowhere");
        return;
    }
    packImage_ = image->GetOrAddComponent<engine::Image>();
    // Remembered before any flight moves the image, because ShowFlight animates back to this
    // place.
    packHome_ = image->Rect().anchoredPosition;
    image->SetActive(false);
}

void GamePackManager::OnDestroy() {
    flight_.Kill();
    assets_.ReleaseAll();
}

void GamePackManager::CollectPack() {
    // One pack at most per game: once an id is set, later discards return here.
    if (packIdGot_ != 0 || !CardCollectManager::Instance().IsRunning()) return;
    if (!MayFindMoreToday(GamePrefs::Instance().GetCardPackCountToday(),
                          GlobalConfigManager::Instance().GetCardPackFromGameEveryday()))
        return;
    // Rolls of 0 to 29 find a pack; 30 and above find none.
    if (RandomUtil::Range(0, 99) > kHighestFindingRoll) return;

    GameModel* model = table_.gameModel.Get();
    const GameBoardLauncherArgs* args = model ? model->gameBoardLauncherArgs.get() : nullptr;
    packIdGot_ = args ? PackForTable(args->gameMode, args->packLevel, args->winningsExponent)
                      : PackForTable(GameMode::Level, PackLevel::One, 0);
    ShowFlight();
}

void GamePackManager::ShowFlight() {
    engine::Image* image = packImage_.Get();
    // Without the picture the pack is still kept and can be granted; just the flight is left out.
    if (!image) return;
    engine::Node& node = image->GetNode();
    image->sprite = GetPackSprite();
    image->preserveAspect = true;
    node.SetActive(true);
    // The flight starts at the discarded card. Without a CardsManager it starts wherever the image
    // already is.
    if (CardsManager* cards = table_.cardsManager.Get())
        node.Rect().SetPosition(cards->GetDiscardedCardPosition());
    flight_.Kill();
    flight_ = engine::DoAnchorPos(node, packHome_, kFlightSeconds).SetLink(node);
}

std::shared_ptr<engine::Sprite> GamePackManager::GetPackSprite() {
    if (packIdGot_ == 0) return nullptr;
    const std::string image = GoodsManager::Instance().GetGoodsImage(packIdGot_);
    if (image.empty()) {
        engine::LogError("GamePackManager: goods {} has no image", packIdGot_.Get());
        return nullptr;
    }
    auto sprite = assets_.LoadAssetSync<engine::Sprite>(image).Result();
    if (!sprite) engine::LogError("GamePackManager: no sprite \"{}\"", image);
    return sprite;
}

void GamePackManager::PackGot(std::string_view key) {
    if (packIdGot_ == 0 || granted_) return;
    // One grant per found pack, whoever asks twice.
    granted_ = true;
    CardCollectManager::Instance().AddCardPack(packIdGot_, key);
    // The day's count rises when a pack is granted, not when it is found, so packs found but never
    // granted use up none of the daily limit.
    GamePrefs::Instance().AddCardPackCountToday();
}

}  // namespace quillo
