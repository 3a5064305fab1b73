// The three rewards played by taps on the whole headless app, and what a second start would read
// from the save files afterwards.
#include <gtest/gtest.h>

#include "RewardsTestSupport.h"
#include "game/config/RandomUtil.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/LocalCalendar.h"
#include "game/features/DailyBonusManager.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgDailyBonus.h"
#include "game/features/DlgFreeCoin.h"
#include "game/features/DlgLuckyWheel2.h"
#include "game/features/FreeCoinManager.h"
#include "game/features/LuckyWheelManager.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo::testing {
namespace {

// Adds the step shared by the three rewards: reading what a congratulation shows, so that the test
// can compare the sum with the wallet.
class RewardsAppTest : public RewardsApp {
protected:
    // Waits for the congratulation, adds up its coins and closes it with a tap.
    std::int64_t Congratulated() {
        DlgCongratulation* shown = nullptr;
        // EXPECT is used because gtest's ASSERT macros need a function returning void; the null
        // check below ends the call instead, with 0 coins.
        EXPECT_TRUE(app_->RunUntil(
            [&] { return (shown = Dialogs().DialogAlreadyOpened<DlgCongratulation>()) != nullptr; },
            5));
        if (!shown) return 0;
        std::int64_t coins = 0;
        // The rewards are summed before the tap, while the dialog that owns the data is still
        // open. An item other than 1001 fails the test, as its count would not be coins.
        for (const AssetItem& item : shown->DataAs<DlgCongratulationData>()->rewards) {
            EXPECT_EQ(item.id, 1001);
            coins += item.count;
        }
        app_->RunFor(1.1);
        // Tap returns false for a null node, so when the first path finds nothing the button is
        // searched by name in the whole dialog.
        EXPECT_TRUE(Tap(shown->GetNode().Find("Canvas/BgButton")) ||
                    Tap(FindInSubtree(shown->GetNode(), "BgButton")));
        EXPECT_TRUE(app_->RunUntil(
            [] { return Dialogs().DialogAlreadyOpened<DlgCongratulation>() == nullptr; }, 3));
        return coins;
    }
};

TEST_F(RewardsAppTest,
       TapsCollectTheFreeRewardABonusTurnAndThreeSpinsAndTheWalletGainsWhatWasShown) {
    // A fixed seed makes the random draws below repeat from run to run.
    RandomUtil::SetSeed(3);
    // The balance is taken before the first reward, so the final difference covers all three
    // features.
    const std::int64_t coins = Coins();
    std::int64_t shown = 0;

    DlgFreeCoin* free = Open<DlgFreeCoin>();
    ASSERT_NE(free, nullptr);
    // A missing button becomes a null node, which Tap answers with false, so the test fails here
    // rather than crashing.
    ASSERT_TRUE(Tap(free->FreeReward()->CollectButton()
                        ? &free->FreeReward()->CollectButton()->GetNode()
                        : nullptr));
    shown += Congratulated();
    EXPECT_EQ(free->FreeReward()->State(), FreeCoinRewardState::Freezing);
    ASSERT_TRUE(Tap(&free->CloseButton()->GetNode()));
    ASSERT_TRUE(app_->RunUntil([] { return !Dialogs().DialogAlreadyOpened<DlgFreeCoin>(); }, 5));

    DlgDailyBonus* bonus = Open<DlgDailyBonus>();
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(Tap(&bonus->Card(2)->TapTarget()->GetNode()));
    ASSERT_TRUE(app_->RunUntil([&] { return !bonus->Claiming(); }, 5));
    engine::Node* onceMore = bonus->GetNode().Find("Canvas/SafeArea/Root/OnceMoreButton");
    // The first card brings no congratulation that is counted here. The one after the second card
    // has to account for whatever both turns paid, or the sum at the end differs.
    ASSERT_TRUE(Tap(onceMore));
    EarnVideo(RewardedScene::DailyBonus);
    // The second card can be turned only when it is back in the Closed state, so the tap waits for
    // that.
    ASSERT_TRUE(
        app_->RunUntil([&] { return bonus->Card(6)->State() == DailyBonusItemState::Closed; }, 3));
    ASSERT_TRUE(Tap(&bonus->Card(6)->TapTarget()->GetNode()));
    shown += Congratulated();
    ASSERT_TRUE(app_->RunUntil([] { return !Dialogs().DialogAlreadyOpened<DlgDailyBonus>(); }, 5))
        << "the bonus closes with its congratulation";

    DlgLuckyWheel2* wheel = Open<DlgLuckyWheel2>();
    ASSERT_NE(wheel, nullptr);
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        ASSERT_TRUE(Tap(&wheel->SpinButton()->GetNode()));
        ASSERT_TRUE(app_->RunUntil([&] { return !wheel->Spinning(); }, 12));
        PrizeSelectPopup* popup = wheel->Popup();
        ASSERT_TRUE(popup->GetNode().ActiveSelf());
        // The middle spin is collected by watching the video. The first and last switch the
        // popup's toggle first, then decline the notice that offers the video, so both ways of
        // collecting are paid and counted.
        if (spin == 1) {
            ASSERT_TRUE(Tap(&popup->CollectButton()->GetNode()));
            EarnVideo(RewardedScene::LuckyWheel);
        } else {
            ASSERT_TRUE(Tap(&popup->Toggle()->GetNode()));
            ASSERT_TRUE(Tap(&popup->CollectButton()->GetNode()));
            app_->RunFor(0.6);
            auto* notice = Dialogs().DialogAlreadyOpened<DlgWatchVideoNotice>();
            ASSERT_NE(notice, nullptr);
            ASSERT_TRUE(Tap(FindInSubtree(notice->GetNode(), "NoButton")));
            app_->RunFor(0.6);
        }
        shown += Congratulated();
    }
    EXPECT_FALSE(wheel->SpinButton()->interactable());
    // Catches a reward shown but not paid as well as one paid but not shown.
    EXPECT_EQ(Coins() - coins, shown);

    // A second start reads these files: every grant kept in the cache is one the wallet holds
    // (nothing is paid again), the free reward is freezing, the bonus is over for today and no
    // spin is left.
    const auto cache = CacheOnDisk();
    const auto wallet = WalletOnDisk();
    for (const auto& grant : cache.pending_grants())
        EXPECT_TRUE(HoldsKey(wallet, grant.key())) << grant.key();
    EXPECT_EQ(wallet.coin(), Coins());
    // A next time later than the current packed time is what keeps the free reward freezing after
    // a start.
    EXPECT_GT(cache.free_coins_cache().free_reward_next_time(), LocalCalendar::NowPacked());
    EXPECT_GE(cache.daily_bonus_cache().ad_rewarded_times(), 2);
    EXPECT_EQ(cache.lucky_wheel_cache().daily_ad_lucky_wheel_spinned(), 3);
    EXPECT_EQ(cache.lucky_wheel_cache().last_prize_count(), 0);

    // The second start on the same folder and day; a level passed makes it open on the lobby.
    LevelProgressManager& levels = LevelProgressManager::Instance();
    levels.SetCurLevel(levels.GetTotalPassed());
    levels.LevelPassed(1);
    // Read after the level has been passed, so that the comparison covers the restart alone.
    const std::int64_t before = Coins();
    ASSERT_TRUE(Restart());
    EXPECT_EQ(Coins(), before) << "nothing paid again, nothing lost";
    // Managers are fetched anew, and no dialog pointer from before Restart is used after it,
    // because the app they came from has been destroyed.
    FreeCoinManager& freeCoins = FreeCoinManager::Instance();
    EXPECT_EQ(freeCoins.GetRewardState(FreeCoinLevel::Level1, freeCoins.FreeRewardId()),
              FreeCoinRewardState::Freezing);
    EXPECT_FALSE(DailyBonusManager::Instance().IsAvailable());
    EXPECT_EQ(LuckyWheelManager::Instance().GetSpinsLeft(), 0);
    EXPECT_FALSE(LuckyWheelManager::Instance().HasPendingPrize());
}

}  // namespace
}  // namespace quillo::testing
