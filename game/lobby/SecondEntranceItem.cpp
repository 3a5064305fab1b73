/*
 * Turns a tap on a room into the arguments for a match table and sends them down one of two roads.
 * With enough coins the loading screen goes up, an interstitial gets its turn and matchmaking
 * follows; otherwise the out-of-coins dialog opens and its reward callback leads to the same
 * matchmaking. The row has to be bound before Start, which reads its pack level, and before a tap
 * can do anything.
 */
#include "game/lobby/SecondEntranceItem.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/features/CardCollectManager.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/EntranceManager.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LobbyPackManager.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/PlayerNumberSelector.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kEntranceStartTag = "EntranceStart";

}  // namespace

void SecondEntranceItem::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* image = FindRequired(node, "Image", "SecondEntranceItem")) {
        button_ = image->GetOrAddComponent<LumoButton>();
        engine::Handle<SecondEntranceItem> self(this);
        // The listener holds a handle and not a bare pointer, so a click that arrives after the
        // cell is gone does nothing.
        button_->onClick.AddListener(*this, [self] {
            if (SecondEntranceItem* item = self.Get()) item->OnEnterClick();
        });
    }
    if (engine::Node* cost = FindRequired(node, "TmpCost", "SecondEntranceItem"))
        cost_ = cost->GetOrAddComponent<NumberText>();
    if (engine::Node* pack = FindRequired(node, "PackImage1", "SecondEntranceItem"))
        pack1_ = pack->GetComponent<engine::Image>();
    if (engine::Node* pack = FindRequired(node, "PackImage2", "SecondEntranceItem"))
        pack2_ = pack->GetComponent<engine::Image>();
    packObj_ = FindRequired(node, "PackObj", "SecondEntranceItem");
}

// The pack pictures are set here and not in BindData, so a row bound after Start changes the stake
// but not the pictures.
void SecondEntranceItem::Start() {
    if (!CardCollectManager::Instance().IsRunning())
        if (engine::Node* pack = packObj_.Get()) pack->SetActive(false);
    if (!row_) return;
    if (LobbyPackManager* packs = LobbyPackManager::Instance()) {
        packs->SetPackImageSpriteByRoomPackLevel(pack1_.Get(), row_->packLevel());
        packs->SetPackImageSpriteByRoomPackLevel(pack2_.Get(), row_->packLevel());
    }
}

// Needs cost_ from Awake, because the stake is written to the label only here.
void SecondEntranceItem::BindData(const EntranceRow& row) {
    row_ = &row;
    if (NumberText* cost = cost_.Get()) cost->SetNumber(row.cost(), true);
}

void SecondEntranceItem::OnEnterClick() {
    const EntranceRow* row = row_;
    MatchLoadingManager& match = MatchLoadingManager::Instance();
    // A second tap while the first is on its way to a table would start a second road.
    if (!row || match.IsShowing()) return;
    // Shared so that the callbacks below can outlive this click and even the cell. They keep the
    // player number and stake as they were at the tap.
    auto args = std::make_shared<GameBoardLauncherArgs>();
    args->sceneId = SceneID::SceneGame;
    args->playerNumber = PlayerNumberSelector::StoredPlayerNumber();
    args->stake = row->cost();
    args->feeRate = row->feeRate();
    args->winningsExponent = 0;
    args->gameMode = GameMode::Match;
    args->packLevel = row->packLevel();
    // The wallet must cover the cost times kEntryStakes, not just one stake.
    if (AssetDataManager::Instance().HasEnoughCoins(row->cost() * EntranceManager::kEntryStakes)) {
        // Raised before the interstitial, because IsShowing is what turns away further taps while
        // the callback is still pending.
        match.ShowMatchLoading(args->playerNumber);
        InterstitialAdBehaviour::ShowThen(
            InterstitialScene::EntranceStart, std::string(kEntranceStartTag),
            [args] { GameResultRoad::ToTableThroughMatchmaking(args); });
        return;
    }
    AnalyticsLogger::LogEvent("CoinsNotEnough_Play");
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    auto outOfCoin = std::make_shared<DlgOutOfCoinData>();
    outOfCoin->onRewardEarned = [args] {
        // The reward arrives some time after the tap, and another road to a table may have begun
        // meanwhile, so the test is made again.
        if (MatchLoadingManager::Instance().IsShowing()) return;
        AnalyticsLogger::LogEvent("CoinsNotEnoughEarned_Level");
        MatchLoadingManager::Instance().ShowMatchLoading(args->playerNumber);
        GameResultRoad::ToTableThroughMatchmaking(args);
    };
    dialogs->OpenDialog<DlgOutOfCoin>(std::move(outOfCoin), DialogPriority::Low);
}

}  // namespace quillo
