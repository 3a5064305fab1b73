/*
 * Drives the daily bonus from tap to payout. A tapped card is claimed through DailyBonusManager
 * and flipped, the other cards open after it, and a pause later the player either chooses between
 * a video and stopping or, after a video flip, is paid. The claims gathered on the way wait in
 * claims_ until GrantClaimed passes them to FinishTurn. The flags claiming_, videoPending_ and
 * leaving_ keep taps out while an animation, a video or an exit is under way, and the delayed
 * steps hold handles because the dialog may be gone when they run.
 */
#include "game/features/DlgDailyBonus.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/config/BuildConfig.h"
#include "game/config/RandomUtil.h"
#include "game/config/rows/ConfigEnums.h"
#include "game/data/GamePrefs.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/LobbyHook.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/services/DlgWatchVideoNotice.h"
#include "game/services/InterstitialAdBehaviour.h"
#include "game/services/RewardAdBehaviour.h"

namespace quillo {

void DlgDailyBonus::Awake() {
    DialogStyle1::Awake();
    engine::Handle<DlgDailyBonus> self(this);
    for (int i = 0; i < DailyBonusManager::kCardCount; ++i) {
        engine::Node* node = BindChild("BonusItem" + std::to_string(i + 1));
        if (!node) continue;
        DailyBonusItem* card = node->GetOrAddComponent<DailyBonusItem>();
        // The card calls back through a handle, so a tap that arrives after the dialog is gone
        // does nothing.
        card->onTap = [self](DailyBonusItem& tapped) {
            if (DlgDailyBonus* dialog = self.Get()) dialog->BindDailyBonuses(tapped);
        };
        cards_[static_cast<std::size_t>(i)] = card;
    }
    if (engine::Node* finger = BindChild("FingerComponent"))
        finger_ = finger->GetOrAddComponent<FingerComponent>();
    if (BindButton<DlgDailyBonus>("OnceMoreButton", &DlgDailyBonus::OnOnceMore))
        onceMore_ = BindChild("OnceMoreButton");
    if (BindButton<DlgDailyBonus>("TmpNoThanks", &DlgDailyBonus::OnNoThanks))
        noThanks_ = BindChild("TmpNoThanks");
    // The two offer buttons stay hidden until a free flip has finished or LoadCards finds a chance
    // left from an earlier opening.
    ShowButtons(false);
}

void DlgDailyBonus::Start() {
    DialogStyle1::Start();
    AnalyticsLogger::LogEvent("DlgDailyBonus_Start");
    engine::Handle<DlgDailyBonus> self(this);
    // The call is kept in a field so that OnPreClaimClick can kill the hint once a card has been
    // tapped.
    fingerCall_ = engine::DelayedCall(
        kFingerDelay,
        [self] {
            if (DlgDailyBonus* dialog = self.Get()) dialog->ShowFinger();
        },
        true);
    fingerCall_.SetLink(GetNode());
    DailyBonusManager::Instance().OpenedInThisSession = true;
    LobbyHook::RemoveAutoPopDialog<DlgDailyBonus>();
    RewardAdBehaviour::LoadRewardedAd();
    LoadCards();
    GamePrefs::Instance().MarkDailyBonusAutoPopped();
    if (BuildConfig::AutoPlay()) {
        // This goes through the same guards as a real press: if a flip is running when the delay
        // ends, the close is ignored and not tried again.
        engine::DelayedCall(
            kAutoPlayCloseDelay,
            [self] {
                if (DlgDailyBonus* dialog = self.Get()) dialog->OnCloseClick();
            },
            true)
            .SetLink(GetNode());
    }
}

// With no stored cards a new set is built, but the card widgets are not bound to it yet: that
// happens in BindDailyBonuses at the first tap. Stored cards are bound at once, with the claimed
// ones marked.
void DlgDailyBonus::LoadCards() {
    DailyBonusManager& manager = DailyBonusManager::Instance();
    auto stored = manager.LoadStoredCards();
    if (!stored) {
        rows_ = manager.BuildBonusCards();
        // Padding with null gives every card position an entry, so the later lookups by slot stay
        // in range even if fewer rows were built.
        rows_.resize(DailyBonusManager::kCardCount, nullptr);
        return;
    }
    rows_ = *stored;
    ShowButtons(manager.HasChancesLeft());
    const auto& claimed = UserCacheData::Instance().GetDailyBonusCache().claimed_ids();
    for (int k = 0; k < DailyBonusManager::kCardCount; ++k) {
        DailyBonusItem* card = cards_[static_cast<std::size_t>(k)].Get();
        if (!card) continue;
        const DailyBonusRow* row = rows_[static_cast<std::size_t>(k)];
        // A position without a row counts as unclaimed.
        const bool isClaimed =
            row && std::find(claimed.begin(), claimed.end(), row->id()) != claimed.end();
        card->BindData(row, isClaimed, true);
    }
}

void DlgDailyBonus::ShowFinger() {
    // No hint once the cache lists an entry in ad_daily_bonus_ids.
    if (!UserCacheData::Instance().GetDailyBonusCache().ad_daily_bonus_ids().empty()) return;
    std::vector<DailyBonusItem*> closed;
    for (const auto& handle : cards_)
        if (DailyBonusItem* card = handle.Get();
            card && card->State() == DailyBonusItemState::Closed)
            closed.push_back(card);
    FingerComponent* finger = finger_.Get();
    // The empty check must come before the draw: with five closed cards the call is Range(0, 4),
    // but with none it would be Range(0, -1) and there would be no card to index.
    if (closed.empty() || !finger) return;
    DailyBonusItem* card =
        closed[static_cast<std::size_t>(RandomUtil::Range(0, static_cast<int>(closed.size()) - 1))];
    finger->PlayFingerAnimation(card->GetNode().Rect().Position());
}

// Compares addresses, and returns -1 for a card that is not one of this dialog's.
int DlgDailyBonus::PositionOf(const DailyBonusItem& card) const {
    for (int i = 0; i < DailyBonusManager::kCardCount; ++i)
        if (cards_[static_cast<std::size_t>(i)].Get() == &card) return i;
    return -1;
}

// Turns a tap into a claim. The claim is made before anything is drawn, so a refused one returns
// with the cards, the buttons and claims_ as they were.
void DlgDailyBonus::BindDailyBonuses(DailyBonusItem& card) {
    if (claiming_ || card.State() != DailyBonusItemState::Closed) return;
    const int slot = PositionOf(card);
    auto claim = DailyBonusManager::Instance().ClaimCard(rows_, slot, videoFlip_);
    if (!claim) return;
    // The others are dealt again face down; the tapped one shows its face halfway through the flip.
    for (int p = 0; p < DailyBonusManager::kCardCount; ++p) {
        // The tapped card is not marked yet, so it takes its row here too. Calling MarkClaimed
        // before this loop would make the loop skip it and leave it without that row.
        DailyBonusItem* other = cards_[static_cast<std::size_t>(p)].Get();
        if (!other || other->State() == DailyBonusItemState::Claimed) continue;
        other->BindData(rows_[static_cast<std::size_t>(p)], false, false);
    }
    claims_.push_back(*claim);
    card.MarkClaimed();
    // Locks the dialog before the flip starts, so no second card can be tapped while the first is
    // turning.
    OnPreClaimClick();
    engine::Handle<DlgDailyBonus> self(this);
    engine::Handle<DailyBonusItem> tapped(&card);
    card.DoFlipAnimation([self, tapped] {
        DlgDailyBonus* dialog = self.Get();
        DailyBonusItem* flipped = tapped.Get();
        if (dialog && flipped) dialog->OnClaimClick(*flipped);
    });
}

// Hides the close button as well as setting the flag. After a free flip claiming_ is cleared but
// the button stays hidden until GrantClaimed, so OnCloseClick, and with it the back key, does
// nothing while the player still has to choose between the video and stopping.
void DlgDailyBonus::OnPreClaimClick() {
    claiming_ = true;
    ShowCloseButton(false);
    fingerCall_.Kill();
    if (FingerComponent* finger = finger_.Get()) finger->StopFingerAnimation();
}

void DlgDailyBonus::OnClaimClick(DailyBonusItem& card) {
    if (card.Row())
        AnalyticsLogger::LogEvent(std::string("DlgDailyBonus_PrizeGot_") +
                                  (videoFlip_ ? "Ad" : "Free") + "_" +
                                  EnumText(card.Row()->Level()));
    std::vector<DailyBonusItem*> toOpen;
    for (const auto& handle : cards_)
        if (DailyBonusItem* other = handle.Get();
            other && other->State() != DailyBonusItemState::Claimed)
            toOpen.push_back(other);
    engine::Handle<DlgDailyBonus> self(this);
    // Runs after the last card has opened. The lock is lifted first, because OnOnceMore and
    // OnNoThanks refuse to act while claiming_ is set. A free flip then leads to the two buttons,
    // a video flip straight to the payout.
    auto finished = [self] {
        DlgDailyBonus* dialog = self.Get();
        if (!dialog) return;
        dialog->pending_ = engine::DelayedCall(kAfterOpenPause, [self] {
            DlgDailyBonus* d = self.Get();
            if (!d) return;
            d->claiming_ = false;
            if (d->videoFlip_) {
                d->GrantClaimed();
            } else {
                d->ShowButtons(true);
            }
        });
        dialog->pending_.SetLink(dialog->GetNode());
    };
    // With nothing left to open, no animation would call finished, and the dialog would stay
    // locked.
    if (toOpen.empty()) {
        finished();
        return;
    }
    // Cards open in a wave, each starting 0.066 s after the one before: the first at 0, the third
    // at 0.132 s. The last to start carries the callback, so finished runs once.
    for (std::size_t k = 0; k < toOpen.size(); ++k)
        toOpen[k]->DoOpenAnimation(
            kOpenStep * static_cast<float>(k),
            k + 1 == toOpen.size() ? std::function<void()>(finished) : std::function<void()>());
}

void DlgDailyBonus::OnNoThanks() {
    if (claiming_ || leaving_) return;
    AnalyticsLogger::LogEvent("DailyBonusNoThanks");
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    engine::Handle<DlgDailyBonus> self(this);
    auto data = std::make_shared<DlgWatchVideoNoticeData>();
    data->content = kNoticeText;
    data->onYes = [self] {
        AnalyticsLogger::LogEvent("DailyBonusYesClick");
        if (DlgDailyBonus* dialog = self.Get()) dialog->OnOnceMore();
    };
    // Declining ends the turn: it is marked taken, the buttons go so that the offer cannot be
    // pressed again, and what was flipped is paid. Accepting takes the same path as the video
    // button.
    data->onNo = [self] {
        AnalyticsLogger::LogEvent("DailyBonusNoClick");
        DlgDailyBonus* dialog = self.Get();
        if (!dialog) return;
        DailyBonusManager::Instance().MarkTurnTaken();
        dialog->ShowButtons(false);
        dialog->GrantClaimed();
    };
    dialogs->OpenDialog<DlgWatchVideoNotice>(std::move(data), DialogPriority::Low);
}

void DlgDailyBonus::OnOnceMore() {
    if (claiming_ || leaving_ || videoPending_) return;
    AnalyticsLogger::LogEvent("DlgDailyBonus_WatchAd");
    RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance();
    if (!rewarded) {
        engine::LogError("DlgDailyBonus: no rewarded-video component");
        return;
    }
    // Blocks a second request until one of the three callbacks clears it. The two that are plain
    // done change nothing else, so the buttons remain and the player can ask again.
    videoPending_ = true;
    engine::Handle<DlgDailyBonus> self(this);
    auto done = [self] {
        if (DlgDailyBonus* dialog = self.Get()) dialog->videoPending_ = false;
    };
    rewarded->ShowRewardAd(
        RewardedScene::DailyBonus,
        [self, done] {
            // Cleared before the reward is handled, so the flag does not outlast the video.
            done();
            if (DlgDailyBonus* dialog = self.Get()) dialog->OnVideoEarned();
        },
        done, done);
}

// Starts the second flip: cards whose row is not among the claimed ids turn face down again, then
// shuffle after kShuffleWait, and the next tap is claimed as a video flip.
void DlgDailyBonus::OnVideoEarned() {
    AnalyticsLogger::LogEvent("DlgDailyBonus_WatchAdSucceed");
    DailyBonusManager::Instance().MarkTurnTaken();
    videoFlip_ = true;
    ShowButtons(false);
    const auto& claimed = UserCacheData::Instance().GetDailyBonusCache().claimed_ids();
    for (const auto& handle : cards_) {
        DailyBonusItem* card = handle.Get();
        if (!card) continue;
        const DailyBonusRow* row = card->Row();
        if (!row || std::find(claimed.begin(), claimed.end(), row->id()) == claimed.end())
            card->DoCloseAnimation();
    }
    engine::Handle<DlgDailyBonus> self(this);
    pending_ = engine::DelayedCall(kShuffleWait, [self] {
        DlgDailyBonus* dialog = self.Get();
        if (!dialog) return;
        // Counts just the cards that shuffle, so claimed ones leave no gap in the wave.
        int k = 0;
        for (const auto& handle : dialog->cards_)
            if (DailyBonusItem* card = handle.Get();
                card && card->State() != DailyBonusItemState::Claimed)
                card->DoShuffleAnimation(kOpenStep * static_cast<float>(k++));
    });
    pending_.SetLink(GetNode());
}

// Ends the turn. FinishTurn returns what was paid; if that is empty the dialog closes at once,
// otherwise the congratulation opens and its onClose does the closing.
void DlgDailyBonus::GrantClaimed() {
    const std::vector<AssetItem> paid = DailyBonusManager::Instance().FinishTurn(claims_);
    claims_.clear();
    ShowCloseButton(true);
    engine::Handle<DlgDailyBonus> self(this);
    auto finish = [self] {
        // The lobby is told even if this dialog has already gone by then.
        LobbyHook::OnDailyBonusClaimed();
        if (DlgDailyBonus* dialog = self.Get()) dialog->Close(nullptr);
    };
    DialogManager* dialogs = DialogManager::Instance();
    // A turn whose cards were paid at start-up (a kill cut it short) has nothing to show.
    if (paid.empty() || !dialogs) {
        leaving_ = true;
        finish();
        return;
    }
    // The close button is visible again at this point, so this flag is what stops it from starting
    // an interstitial exit behind the congratulation.
    leaving_ = true;
    auto data = std::make_shared<DlgCongratulationData>();
    data->rewards = paid;
    data->onClose = finish;
    dialogs->OpenDialog<DlgCongratulation>(std::move(data), DialogPriority::High);
}

void DlgDailyBonus::ShowButtons(bool shown) {
    if (engine::Node* node = onceMore_.Get()) node->SetActive(shown);
    if (engine::Node* node = noThanks_.Get()) node->SetActive(shown);
}

void DlgDailyBonus::ShowCloseButton(bool shown) {
    if (LumoButton* close = CloseButton()) close->GetNode().SetActive(shown);
}

bool DlgDailyBonus::CloseShown() const {
    LumoButton* close = CloseButton();
    return close && close->GetNode().ActiveSelf();
}

void DlgDailyBonus::OnCloseClick() {
    // A hidden or missing close button counts as a refusal, which also covers the back key and
    // auto-play, since neither needs the button to be pressed.
    if (!CloseShown() || claiming_ || leaving_ || IsClosing()) return;
    leaving_ = true;
    engine::Handle<DlgDailyBonus> self(this);
    InterstitialAdBehaviour::ShowThen(InterstitialScene::DbEnd, "DbEnd", [self] {
        if (DlgDailyBonus* dialog = self.Get()) dialog->Close(nullptr);
    });
}

void DlgDailyBonus::OnDestroy() {
    DialogStyle1::OnDestroy();
    // Stops a pause or shuffle still waiting to run, and then the rewarded-video component is
    // asked to drop this scene's callbacks.
    pending_.Kill();
    if (RewardAdBehaviour* rewarded = RewardAdBehaviour::Instance())
        rewarded->RemoveCallbacks(RewardedScene::DailyBonus);
}

}  // namespace quillo
