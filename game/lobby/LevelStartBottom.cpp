/*
 * Shows the price of a level and turns a press of Play into one paid game. Begin fixes the base
 * cost, and RefreshCost re-reads the winnings exponent from the user cache, so the price follows
 * the multiplier chosen elsewhere in the dialog. OnPlayClick builds the launch arguments, then
 * either pays and goes through the interstitial to matchmaking, or opens the out-of-coins dialog,
 * whose reward callback pays with the same arguments. Both routes share played_ as their gate.
 * Until Begin has set the dialog, a press does nothing.
 */
#include "game/lobby/LevelStartBottom.h"

#include <fmt/format.h>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LevelStartPayment.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kRefusedToast = "This level cannot start now";

// The road from a paid entry to the table.
void StartLevelGame(std::shared_ptr<GameBoardLauncherArgs> args) {
    // The name carries the exponent, not the multiplier: an x4 game logs LevelStartMulti_2. It is
    // read before the arguments are moved away.
    AnalyticsLogger::LogEvent(fmt::format("LevelStartMulti_{}", args->winningsExponent.Get()));
    GameResultRoad::ToTableThroughMatchmaking(std::move(args));
}

}  // namespace

void LevelStartBottom::Awake() {
    if (engine::Node* cost = FindRequired(GetNode(), "TmpCostValue", "LevelStartBottom"))
        costValue_ = cost->GetOrAddComponent<NumberText>();
    if (engine::Node* play = FindRequired(GetNode(), "PlayButton", "LevelStartBottom")) {
        play_ = play->GetOrAddComponent<LumoButton>();
        engine::Handle<LevelStartBottom> self(this);
        play_->onClick.AddListener(*this, [self] {
            if (LevelStartBottom* bottom = self.Get()) bottom->OnPlayClick();
        });
    }
}

void LevelStartBottom::OnDestroy() {
    autoPlay_.Kill();
    if (winningListener_) winningListener_->Unregister();
}

// The base cost is scaled for the level current at this moment and then kept, so the level must be
// set before the call. A second call replaces the data but keeps the one bus registration.
void LevelStartBottom::Begin(DlgLevelStart* dialog, std::shared_ptr<DlgLevelStartData> data) {
    dialog_ = dialog;
    levelStartData_ = std::move(data);
    LevelProgressManager& progress = LevelProgressManager::Instance();
    baseCost_ = AssetDataManager::ScaleAmountByLevel(GoodsId::Coin, progress.GetLevelBaseCost(),
                                                     progress.GetCurLevel(), CoinBase::CoinBase1);
    if (!winningListener_)
        winningListener_ =
            LumoEventBus::Instance().AddListener<EventID::OnLevelStartWinningChanged>(
                this, &LevelStartBottom::RefreshCost);
    RefreshCost();
    // Auto play goes through the same handler as a real press, so the same checks and payment
    // apply.
    if (BuildConfig::AutoPlay()) {
        engine::Handle<LevelStartBottom> self(this);
        autoPlay_ = engine::DelayedCall(kAutoPlayDelay, [self] {
            if (LevelStartBottom* bottom = self.Get()) bottom->OnPlayClick();
        });
        autoPlay_.SetLink(GetNode());
    }
}

std::int64_t LevelStartBottom::Price() const {
    // Each exponent step doubles the cost: a base of 500 gives 500, 1000 and 2000 for exponents 0,
    // 1 and 2.
    return baseCost_ << exponent_;
}

void LevelStartBottom::RefreshCost() {
    // The clamp keeps the shift in Price within range whatever the cache holds; a stored 5 counts
    // as 2. Locks are not looked at here.
    exponent_ = std::clamp(UserCacheData::Instance().GetMulWinning(), 0, 2);
    if (NumberText* cost = costValue_.Get()) cost->SetNumber(Price(), true);
}

// The reason goes to the log only, while the player sees a fixed toast. played_ stays false, so
// Play can be pressed again.
void LevelStartBottom::Refuse(std::string_view why) {
    engine::LogError("LevelStartBottom: {}; nothing is paid", why);
    LumoEventBus::DispatchDeferred<EventID::OnShowToast>(std::string(kRefusedToast), 0.0f, 100.0f);
}

void LevelStartBottom::OnPlayClick() {
    DlgLevelStart* dialog = dialog_.Get();
    // One game per dialog: the lobby goes only after the interstitial and the matchmaking
    // screen's first frames, and a press in between must not pay again.
    if (played_ || !dialog || dialog->IsClosing()) return;
    // From here the press counts, so the automatic one must not follow it, for instance after a
    // refusal.
    autoPlay_.Kill();
    const int level = levelStartData_ ? levelStartData_->level
                                      : LevelProgressManager::Instance().GetTotalPassed();
    const LevelInfoRow* row = LevelProgressManager::Instance().GetLevelInfo(level);
    if (!row) {
        Refuse(fmt::format("no level row for level {}", level));
        return;
    }
    // The change event is dispatched deferred, so the last multiplier step may not have arrived
    // yet. Reading again here makes the exponent in the arguments and the price charged agree.
    RefreshCost();
    auto args = std::make_shared<GameBoardLauncherArgs>();
    args->sceneId = SceneID::SceneGame;
    args->gameMode = GameMode::Level;
    args->playerNumber = row->playerNumber();
    // The stake is the unmultiplied cost and the multiplier travels beside it: base 500 at x4
    // gives stake 500, exponent 2 and a price of 2000.
    args->stake = baseCost_;
    args->winningsExponent = exponent_;
    const std::int64_t price = Price();
    if (AssetDataManager::Instance().HasEnoughCoins(price)) {
        if (!PayLevelStartEntry(*args, price, LevelStartEntry::Price)) {
            Refuse(fmt::format("the entry of {} was refused", price));
            return;
        }
        played_ = true;
        // The callback holds the arguments and not this component, so the paid game still starts
        // if the dialog is gone when it runs.
        InterstitialAdBehaviour::ShowThen(InterstitialScene::LevelStart,
                                          std::string(kLevelStartTag),
                                          [args] { StartLevelGame(args); });
        return;
    }
    AnalyticsLogger::LogEvent("CoinsNotEnough_Play");
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    auto outOfCoin = std::make_shared<DlgOutOfCoinData>();
    engine::Handle<LevelStartBottom> self(this);
    // The arguments are those of the press that opened the offer. played_ is tested again because
    // Play stays usable until one of the two routes has set it.
    outOfCoin->onRewardEarned = [self, args] {
        LevelStartBottom* bottom = self.Get();
        if (!bottom || bottom->played_) return;
        bottom->played_ = true;
        AnalyticsLogger::LogEvent("CoinsNotEnoughEarned_Level");
        // WholeBalance ignores the price passed in: a player with 300 coins facing a price of 2000
        // pays 300.
        PayLevelStartEntry(*args, 0, LevelStartEntry::WholeBalance);
        StartLevelGame(args);
    };
    dialogs->OpenDialog<DlgOutOfCoin>(std::move(outOfCoin), DialogPriority::Low);
}

}  // namespace quillo
