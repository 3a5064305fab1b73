/*
 * Presents a won round in timed steps and then leads on to the next game, the lobby or the shop.
 * Start shows the base coins with both buttons hidden; a second later ShowWonCoins adds the bonus
 * and ShowOffer picks the review prompt, the multiplier panel or neither. Every one of these paths
 * ends in ShowButtons, for the panel only once it has closed. Next and Home share the flag
 * leaving_ and go through an interstitial before the dialog closes. Delayed work holds handles,
 * because the dialog can vanish with its scene at any step.
 */
#include "game/rummy/DlgGameWin.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/MultipleBehaviour.h"
#include "game/features/MultipleManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/InAppReviewBehaviour.h"
#include "game/lobby/LobbySceneArgs.h"
#include "game/rummy/GameAudioSounds.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePackManager.h"
#include "game/rummy/RummyCardComponents.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {
namespace {

constexpr std::string_view kNextClickTag = "NextClick";
constexpr std::string_view kToHomeTag = "ToHome";

// Where Next or Rematch leads, once the dialog has closed.
void LeadOnFromReplay(GameModel* model) {
    // A null model also ends up here with null arguments, so the model can be used without a check
    // below.
    std::shared_ptr<GameBoardLauncherArgs> args = model ? model->gameBoardLauncherArgs : nullptr;
    if (!args) {
        engine::LogError("DlgGameWin: no table arguments to play on with; going to the lobby");
        GameResultRoad::ToLobby();
        return;
    }
    // The arguments are reused; the game played on them is a new one.
    args->gameId = 0;
    // Cleared together with the id, so the entry recorded for the finished game is not carried
    // into the next one.
    args->entryCharged = 0;
    if (model->Mode() == GameMode::Match) {
        // The bar is higher than after a loss, where one stake is enough: at a stake of 100 a
        // rematch here asks for 80 * 100 = 8000 coins.
        if (AssetDataManager::Instance().HasEnoughCoins(DlgGameWin::kRematchStakes *
                                                        model->Stake()))
            GameResultRoad::ToTableThroughMatchmaking(args);
        else {
            AnalyticsLogger::LogEvent("CoinsNotEnough_Rematch");
            GameResultRoad::ToShop("DlgGameWin");
        }
        return;
    }
    LevelProgressManager& levels = LevelProgressManager::Instance();
    // A continuous challenge skips the lobby: progress moves to the next level first, then the
    // same arguments go back through matchmaking.
    if (model->IsContinuousChallengeLevel()) {
        levels.NextLevel();
        GameResultRoad::ToTableThroughMatchmaking(args);
        return;
    }
    auto lobby = std::make_shared<LobbySceneArgs>();
    lobby->afterWin = true;
    lobby->openLevelStart = true;
    // Here the next level is only offered, not entered: the current level is read and the result
    // handed to the lobby, with no call to NextLevel.
    lobby->level = DlgGameWin::NextLevelAfterWin(levels.GetCurLevel(), levels.GetTotalPassed());
    GameResultRoad::ToLobby(std::move(lobby));
}

// Home passes the current level and leaves the other lobby arguments at their defaults, so it asks
// for neither the after-win handling nor the level start dialog.
void LeadHome() {
    auto lobby = std::make_shared<LobbySceneArgs>();
    lobby->level = LevelProgressManager::Instance().GetCurLevel();
    GameResultRoad::ToLobby(std::move(lobby));
}

// Leaves through the placement's interstitial: its closed callback closes the dialog, then
// `leadOn` runs; a dialog already gone with its scene leads nowhere. Without the ads component
// the dialog leaves at once.
void LeaveThrough(DlgGameWin& dialog, InterstitialScene placement, std::string_view tag,
                  std::function<void()> leadOn) {
    engine::Handle<DlgGameWin> self(&dialog);
    InterstitialAdBehaviour::ShowThen(placement, std::string(tag),
                                      [self, leadOn = std::move(leadOn)] {
                                          if (DlgGameWin* d = self.Get()) d->Close(leadOn);
                                      });
}

}  // namespace

int DlgGameWin::NextLevelAfterWin(int currentLevel, int totalPassed) {
    // With 10 levels passed, level 4 leads to 5, while level 10 stays at 10. The inner max keeps
    // the upper bound from falling below 0, since std::clamp requires a lower bound no greater
    // than the upper one.
    return std::clamp(currentLevel + 1, 0, std::max(totalPassed, 0));
}

void DlgGameWin::Awake() {
    DialogStyle1::Awake();
    // Brings the daily multiplier data up to date before ShowOffer asks whether the multiplier is
    // available.
    UserCacheData::Instance().RefreshMultipleDaily();
    homeButton_ = BindButton("ToHomeButton", &DlgGameWin::OnHomeClick);
    replayButton_ = BindButton("ReplayButton", &DlgGameWin::OnReplayClick);
    if (engine::Node* node = BindChild("TmpEarnedValue"))
        earnedValue_ = node->GetOrAddComponent<NumberText>();
    if (engine::Node* node = BindChild("MultipleComponent"))
        multiple_ = node->GetOrAddComponent<MultipleBehaviour>();
    if (engine::Node* node = BindChild("TmpReplay"))
        replayLabel_ = node->GetComponent<engine::Text>();
    if (engine::Node* node = BindChild("PackImage"))
        packImage_ = node->GetOrAddComponent<engine::Image>();
}

void DlgGameWin::Start() {
    DialogStyle1::Start();
    if (auto args = DataAs<DlgGameWinArgs>()) {
        coinsWon_ = args->coinsWon.Get();
        bonusCoins_ = args->bonusCoins.Get();
        gameId_ = args->gameId;
        mode_ = args->mode;
        table_ = args->table;
        if (!table_.gameModel)
            engine::LogError("DlgGameWin: opened without its table; no pack, prompt or sound");
    } else {
        engine::LogError("DlgGameWin: opened without its arguments; no coins to show");
    }
    // The panel reports the player's choice through this interface, to OnClaimClick or
    // OnNoThanksClick.
    if (MultipleBehaviour* multiple = multiple_.Get()) multiple->multipleCallback = this;

    engine::Handle<DlgGameWin> self(this);
    // The won coins and the bonus appear in two steps: with 300 won and a bonus of 50, the label
    // reads 300 at first and 350 after one second.
    engine::DelayedCall(
        kCoinsDelay,
        [self] {
            if (DlgGameWin* d = self.Get()) d->ShowWonCoins();
        },
        true)
        .SetLink(GetNode());

    AnalyticsLogger::LogEvent("DlgLevelGameWin_Start");
    // Auto-play fires at two seconds, one second after the coins, and calls the handler directly,
    // so it does not depend on the button being visible.
    if (BuildConfig::AutoPlay()) {
        engine::DelayedCall(
            kAutoPlayDelay,
            [self] {
                if (DlgGameWin* d = self.Get()) d->OnReplayClick();
            },
            true)
            .SetLink(GetNode());
    }

    GamePackManager* packs = table_.gamePackManager.Get();
    if (engine::Image* image = packImage_.Get()) {
        // Pack id 0 means that no pack was found; the image is then hidden, as it is without a
        // pack manager.
        const bool found = packs && packs->PackIDGot() != 0;
        if (found) {
            image->sprite = packs->GetPackSprite();
            image->preserveAspect = true;
        }
        image->GetNode().SetActive(found);
    }

    // Both buttons stay hidden until ShowButtons, so the offer comes before the way out.
    if (LumoButton* replay = replayButton_.Get()) replay->GetNode().SetActive(false);
    if (LumoButton* home = homeButton_.Get()) home->GetNode().SetActive(false);
    const bool match = mode_ == GameMode::Match;
    if (engine::Text* label = replayLabel_.Get()) label->SetText(match ? "Rematch" : "Next");
    if (NumberText* earned = earnedValue_.Get()) earned->SetNumber(coinsWon_, false);

    // Requested now to give the video time to load: ShowOffer asks about a second later whether
    // one is ready and skips the multiplier if not.
    RewardAdBehaviour::LoadRewardedAd();
    // The win is counted by opening this dialog, so each dialog started adds one to the total.
    GamePrefs::Instance().AddTotalWinCount();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetNode());
    if (GameAudioSounds* sounds = table_.gameAudioSounds.Get()) sounds->PlayWin();
}

void DlgGameWin::ShowWonCoins() {
    if (NumberText* earned = earnedValue_.Get()) earned->SetNumber(coinsWon_ + bonusCoins_, false);
    if (LumoAudioManager* audio = LumoAudioManager::Instance()) audio->PlayCoinCollectAudio();
    ShowOffer();
}

void DlgGameWin::ShowOffer() {
    InAppReviewBehaviour* review = table_.inAppReviewBehaviour.Get();
    // The review prompt takes precedence, and the two offers never appear in the same dialog. The
    // buttons are shown right after the prompt is requested, without waiting for its outcome.
    if (review && review->CanPopRateUs()) {
        review->OpenInAppReview();
        ShowButtons();
        return;
    }
    MultipleBehaviour* multiple = multiple_.Get();
    if (multiple && MultipleManager::Instance().IsAvailable() &&
        RewardAdBehaviour::IsRewardAdReady()) {
        // The multiplier works on the full sum, bonus included. No buttons are shown on this path;
        // they follow when ClosePanel has finished.
        multiple->SetBaseCoin(coinsWon_ + bonusCoins_);
        multiple->DoOpenAnimation(kPanelSeconds);
        return;
    }
    ShowButtons();
}

void DlgGameWin::OnClaimClick(std::int64_t extraCoins) {
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    // Without the component no callback would ever arrive, so the panel is set going again here
    // instead of being left waiting.
    if (!rewarded) {
        engine::LogError("DlgGameWin: no rewarded-video component; the multiplier goes on");
        ResumeMultiple();
        return;
    }
    engine::Handle<DlgGameWin> self(this);
    auto resume = [self] {
        if (DlgGameWin* d = self.Get()) d->ResumeMultiple();
    };
    // Only the reward callback pays. The other two callbacks both resume the multiplier, so the
    // player can try again or decline.
    rewarded->ShowRewardAd(
        RewardedScene::GameResult,
        [self, extraCoins] {
            if (DlgGameWin* d = self.Get()) d->OnExtraCoinsEarned(extraCoins);
        },
        resume, resume);
}

void DlgGameWin::OnExtraCoinsEarned(std::int64_t extraCoins) {
    if (extraCredited_) return;
    // Set before anything is paid, so a repeated report returns above without a second claim or
    // animation.
    extraCredited_ = true;
    MultipleManager::Instance().ClaimExtraCoins(gameId_, extraCoins);
    // The extra coins come on top of what is already shown: with 350 on the label and 700 extra,
    // the count runs to 1050.
    CountEarnedTo(coinsWon_ + bonusCoins_ + extraCoins);
    ClosePanel();
    AnalyticsLogger::LogEvent("Multiple_PrizeGot");
}

void DlgGameWin::CountEarnedTo(std::int64_t target) {
    NumberText* earned = earnedValue_.Get();
    if (!earned) return;
    // An earlier count is stopped first, and the new one starts from the number the label shows at
    // that moment.
    countUp_.Kill();
    const std::int64_t from = earned->GetNumber();
    engine::Handle<NumberText> label(earned);
    countUp_ = engine::DoValue(0.0f, 1.0f, kCountUpSeconds, [label, from, target](float t) {
                   NumberText* text = label.Get();
                   if (!text) return;
                   const double value = static_cast<double>(from) +
                                        static_cast<double>(target - from) * static_cast<double>(t);
                   // Halfway from 350 to 1050 the label reads 350 + 700 * 0.5 = 700. Values in
                   // between are cut to whole coins; the last step writes the target itself, so no
                   // rounding is left in the final number.
                   text->SetNumber(t >= 1 ? target : static_cast<std::int64_t>(value), false);
               }).SetLink(GetNode());
    if (LumoAudioManager* audio = LumoAudioManager::Instance()) audio->PlayCoinCollectAudio();
}

void DlgGameWin::ResumeMultiple() {
    if (MultipleBehaviour* multiple = multiple_.Get()) multiple->ResumeMultiple();
}

void DlgGameWin::OnNoThanksClick() {
    ClosePanel();
}

void DlgGameWin::ClosePanel() {
    MultipleBehaviour* multiple = multiple_.Get();
    // Without a panel there is no animation to wait for. The buttons must still appear, or the
    // dialog would offer no visible way on.
    if (!multiple) {
        ShowButtons();
        return;
    }
    engine::Handle<DlgGameWin> self(this);
    multiple->DoCloseAnimation(kPanelSeconds, [self] {
        if (DlgGameWin* d = self.Get()) d->ShowButtons();
    });
}

void DlgGameWin::ShowButtons() {
    LumoButton* replay = replayButton_.Get();
    if (replay) replay->GetNode().SetActive(true);
    GameModel* model = table_.gameModel.Get();
    // In a continuous challenge Home stays hidden, and the remaining button moves to x = 0 of its
    // anchor because it no longer shares the row.
    const bool continuous = model && model->IsContinuousChallengeLevel();
    if (LumoButton* home = homeButton_.Get()) home->GetNode().SetActive(!continuous);
    if (continuous && replay) replay->GetNode().Rect().anchoredPosition.x = 0;
}

void DlgGameWin::OnReplayClick() {
    if (leaving_ || IsClosing()) return;
    leaving_ = true;
    AnalyticsLogger::LogEvent("DlgLevelGameWin_Next");
    // The dialog is gone when the road is taken; the table's model is read then, as it stands.
    engine::Handle<GameModel> model = table_.gameModel;
    LeaveThrough(*this, InterstitialScene::NextClick, kNextClickTag,
                 [model] { LeadOnFromReplay(model.Get()); });
}

void DlgGameWin::OnHomeClick() {
    if (leaving_ || IsClosing()) return;
    leaving_ = true;
    AnalyticsLogger::LogEvent("DlgLevelGameWin_Replay");
    LeaveThrough(*this, InterstitialScene::ToHome, kToHomeTag, &LeadHome);
}

void DlgGameWin::OnBackEventEnter() {
    MultipleBehaviour* multiple = multiple_.Get();
    // While the panel is open the back key declines the multiplier, just as No Thanks does.
    // Otherwise it counts as Next.
    if (multiple && multiple->GetNode().ActiveSelf()) {
        ClosePanel();
        return;
    }
    OnReplayClick();
}

void DlgGameWin::OnDestroy() {
    DialogStyle1::OnDestroy();
    // The rewarded component is shared and may outlive this dialog, so the callbacks registered
    // for this scene by OnClaimClick are taken back.
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::GameResult);
}

}  // namespace quillo
