// The lucky wheel on the whole headless app: the layout, the choice and its extra weight, the
// wedge under the pointer, the spins of a day, the prize popup and a spin cut by a kill.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "game/config/RandomUtil.h"
#include "game/data/LocalCalendar.h"
#include "game/data/SaveFilesGate.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgLuckyWheel2.h"
#include "game/features/LuckyWheelManager.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo::testing {
namespace {

TEST(LuckyWheelChoice, LevelsByWeightAndTheWedgeUnderThePointer) {
    // With weights 60, 30 and 10 the limits lie at 60 and 90: 59 is Small, 60 and 89 are Middle,
    // 90 is Big. The loop goes past the sum of 100 to show that a larger number stays Big.
    for (int r = 0; r <= 120; ++r) {
        const RewardLevel expected = r < 60   ? RewardLevel::Small
                                     : r < 90 ? RewardLevel::Middle
                                              : RewardLevel::Big;
        EXPECT_EQ(LuckyWheelManager::LevelFor(60, 30, 10, r), expected) << r;
    }
    // Each wedge spans 45 degrees around its middle, and the index falls as the angle grows: 45
    // lies under wedge 7, 90 under 6. Exactly 22.5 still belongs to wedge 0, and 22.6 to wedge 7.
    // Whole turns drop out, so -1215 is the same as 225 and gives wedge 3.
    const std::pair<float, int> under[] = {
        {0, 0},      {22.5f, 0},  {22.6f, 7},  {67.5f, 7},  {67.6f, 6},  {112.5f, 6},
        {157.6f, 4}, {202.5f, 4}, {247.5f, 3}, {292.6f, 1}, {337.5f, 1}, {337.6f, 0},
        {-45, 1},    {-1080, 0},  {-1215, 3},  {-1170, 2},  {725, 0},    {-22.6f, 1}};
    for (const auto& [angle, wedge] : under)
        EXPECT_EQ(LuckyWheelManager::WedgeUnder(angle), wedge) << angle;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(LuckyWheelManager::WedgeUnder(LuckyWheelManager::WedgeAngle(i)), i)
            << "a pointer stopped on a wedge's angle lies under that wedge";
}

class LuckyWheelTest : public RewardsApp {
protected:
    static LuckyWheelManager& Manager() { return LuckyWheelManager::Instance(); }
    static UserCacheData& Cache() { return UserCacheData::Instance(); }
    DlgLuckyWheel2* OpenWheel() { return Open<DlgLuckyWheel2>(); }
    // Taps Spin and runs until the prize popup shows.
    int SpinInDialog(DlgLuckyWheel2* dialog, float* turned = nullptr) {
        engine::Node* pointer = dialog->Pointer();
        EXPECT_TRUE(Tap(&dialog->SpinButton()->GetNode()));
        const float start = pointer->Rect().localEulerAngles.z;
        EXPECT_TRUE(dialog->Spinning());
        EXPECT_TRUE(app_->RunUntil([&] { return !dialog->Spinning(); }, 12));
        // The angle is not wrapped at 360, so the difference holds the full turns as well.
        if (turned) *turned = std::abs(pointer->Rect().localEulerAngles.z - start);
        return dialog->LastWedge();
    }
};

TEST_F(LuckyWheelTest, TheWheelReadsBigSmallMiddleAndTheFirstSpinLandsOnBig) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        RandomUtil::SetSeed(seed);
        const auto wedges = Manager().BuildWheel();
        std::string levels;
        // The level's number picks the letter: 1 is S, 2 is M and 3 is B. A level of 0 would show
        // up as a question mark in the compared text.
        for (const LuckyWheelRow* row : wedges) levels += "?SMB"[static_cast<int>(row->Level())];
        EXPECT_EQ(levels, "BSMBSMBS") << seed;
        // Wedges 2 and 5 are the two Middle ones and must hold different rows, as must the Big
        // wedges 0 and 3.
        EXPECT_NE(wedges[2], wedges[5]);
        EXPECT_NE(wedges[0], wedges[3]) << "the first Big is taken out";
    }
    // A fresh cache starts with an extra weight so large that the ordinary weights hardly matter,
    // which makes the first spin land on Big. That spin uses it up.
    EXPECT_EQ(Cache().GetLuckyWheelAdExtraWeight(), 10000000);
    const auto wedges = Manager().LoadWheel();
    const auto wedge = Manager().Spin(wedges);
    ASSERT_TRUE(wedge.has_value());
    EXPECT_EQ(wedges[*wedge]->Level(), RewardLevel::Big);
    EXPECT_EQ(Cache().GetLuckyWheelAdExtraWeight(), 0);
    EXPECT_EQ(Cache().GetLuckyWheelAdSpinsToday(), 1) << "counted with the choice";
    EXPECT_TRUE(Manager().HasPendingPrize()) << "and the prize stored with it";
    // The refusal must leave the count alone, or a waiting prize would cost the player a spin.
    EXPECT_FALSE(Manager().Spin(wedges).has_value()) << "no spin while a prize waits";
    EXPECT_EQ(Cache().GetLuckyWheelAdSpinsToday(), 1);
    // Two wedges of one Big row: the pointer goes to the first of them.
    std::vector<const LuckyWheelRow*> same(wedges.begin(), wedges.end());
    // Wedges 3 and 6 are both Big. With one row on the two, the stop has to be 3 and not 6.
    same[6] = same[3];
    // A count far below zero leaves room under the daily limit for the forty spins.
    Cache().SetLuckyWheelAdSpinsToday(-1000);
    for (int i = 0; i < 40; ++i) {
        // The stored prize is cleared, since it would block the next spin, and the extra weight is
        // set again because the last spin used it up.
        Cache().SetLuckyWheelLastPrize(0, 0);
        Cache().SetLuckyWheelAdExtraWeight(10000000);
        const auto stop = Manager().Spin(same);
        ASSERT_TRUE(stop.has_value());
        EXPECT_NE(*stop, 6);
    }
}

TEST_F(LuckyWheelTest, ThreeSpinsADayEachTurnFullyAndThePopupPaysWhatItShows) {
    DlgLuckyWheel2* dialog = OpenWheel();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetNode()
                  .Find("Canvas/SafeArea/Root/PrizeArea/TmpVideoLeft")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Spin left for today: 3");
    const std::int64_t coins = Coins();
    std::int64_t shown = 0;
    for (int spin = 0; spin < 3; ++spin) {
        SCOPED_TRACE(spin);
        float turned = 0;
        const int wedge = SpinInDialog(dialog, &turned);
        // 1080 degrees are three full turns.
        EXPECT_GE(turned, 1080) << "every spin turns its full turns forwards";
        EXPECT_EQ(dialog->Highlight()->CurrentWedge(), wedge);
        PrizeSelectPopup* popup = dialog->Popup();
        ASSERT_TRUE(popup->GetNode().ActiveSelf());
        // Read before collecting, as the amount to compare with the congratulation: a prize of 500
        // has to show 1000 after the doubled first spin and 500 after the others.
        const std::int64_t won = popup->Prize().Count();
        if (spin == 0) {
            // The toggle on and the video earned: twice the count.
            ASSERT_TRUE(popup->Doubled());
            ASSERT_TRUE(Tap(&popup->CollectButton()->GetNode()));
            EarnVideo(RewardedScene::LuckyWheel);
        } else {
            // Off: the notice, and "No" there grants the prize as won.
            ASSERT_TRUE(Tap(&popup->Toggle()->GetNode()));
            EXPECT_FALSE(popup->Doubled());
            ASSERT_TRUE(Tap(&popup->CollectButton()->GetNode()));
            app_->RunFor(0.6);
            auto* notice = Dialogs().DialogAlreadyOpened<DlgWatchVideoNotice>();
            ASSERT_NE(notice, nullptr);
            // The back event stands in for a tap on "No" in the notice.
            notice->OnBackEventEnter();
            app_->RunFor(0.6);
        }
        auto* congratulation = Dialogs().DialogAlreadyOpened<DlgCongratulation>();
        ASSERT_NE(congratulation, nullptr);
        const auto& rewards = congratulation->DataAs<DlgCongratulationData>()->rewards;
        ASSERT_EQ(rewards.size(), 1u);
        EXPECT_EQ(rewards[0].count, spin == 0 ? won * 2 : won);
        shown += rewards[0].count;
        EXPECT_FALSE(Manager().HasPendingPrize());
        // The data's own onClose is passed along so that the wheel's follow-up runs, after which
        // the popup has to be hidden.
        congratulation->Close(congratulation->DataAs<DlgCongratulationData>()->onClose);
        app_->RunFor(0.6);
        EXPECT_FALSE(popup->GetNode().ActiveSelf());
    }
    EXPECT_EQ(Coins() - coins, shown);
    EXPECT_EQ(Manager().GetSpinsLeft(), 0);
    EXPECT_FALSE(dialog->SpinButton()->interactable());
    EXPECT_EQ(dialog->GetNode()
                  .Find("Canvas/SafeArea/Root/PrizeArea/TmpVideoLeft")
                  ->GetComponent<engine::Text>()
                  ->text,
              "Spin left for today: 0");
}

TEST_F(LuckyWheelTest, StoredWedgesOfTheWrongLengthOrUnknownIdsAreRedrawn) {
    // Three bad wheels: two ids where eight are needed, eight ids of which 999 has no row, and one
    // row eight times, whose single level cannot read as Big, Small, Middle.
    for (const std::vector<std::int32_t>& stored :
         {std::vector<std::int32_t>{10, 1}, std::vector<std::int32_t>{10, 1, 6, 11, 2, 7, 12, 999},
          std::vector<std::int32_t>{1, 1, 1, 1, 1, 1, 1, 1}}) {
        auto& ids = *Cache().GetLuckyWheelCache().mutable_ad_lucky_wheel_ids();
        ids.Clear();
        for (std::int32_t id : stored) ids.Add(id);
        const auto wedges = Manager().LoadWheel();
        ASSERT_EQ(wedges.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            ASSERT_NE(wedges[i], nullptr);
            // The wheel that was drawn is also written back in wedge order, so the stored ids
            // agree with the rows shown.
            EXPECT_EQ(Cache().GetLuckyWheelAdIds()[i], wedges[i]->id());
        }
    }
}

// A spin and its collection cut after every save: the spin is counted exactly when its prize is
// stored, and a stored prize is paid once, or waits in the popup.
TEST_F(LuckyWheelTest, ASpinAndItsCollectionCutByAKillLoseNothingAndPayOnce) {
    // Lifts the daily limit out of the way, as the rounds below need more spins than a day allows.
    Cache().SetLuckyWheelAdSpinsToday(-1000);
    const auto wedges = Manager().LoadWheel();
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Without clearing the prize of the round before, Spin would refuse. SaveAll then puts
        // this state on disk as the point to compare with.
        Cache().SetLuckyWheelLastPrize(0, 0);
        SaveAll();
        const int spins = Cache().GetLuckyWheelAdSpinsToday();
        SaveWriteCounter::CloseAfter(k);
        ASSERT_TRUE(Manager().Spin(wedges).has_value());
        SaveFilesGate::Open();
        const auto wheel = CacheOnDisk().lucky_wheel_cache();
        // Count and prize have to reach the file together. A higher count alone would take a spin
        // for nothing, and a prize alone would be a free spin.
        EXPECT_EQ(wheel.daily_ad_lucky_wheel_spinned() == spins + 1, wheel.last_prize_count() != 0);
    }
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Stores a prize directly, without a spin, so the expected payment is known: 777 of goods
        // 1001.
        Cache().SetLuckyWheelLastPrize(1001, 777);
        // The spin count is part of the grant key, so raising it gives each round a key that was
        // not paid before.
        Cache().SetLuckyWheelAdSpinsToday(Cache().GetLuckyWheelAdSpinsToday() + 1);
        SaveAll();
        const std::int64_t coins = WalletOnDisk().coin();
        const std::string key =
            "wheel:" + std::to_string(LocalCalendar::Today().time_since_epoch().count()) + ":" +
            std::to_string(Cache().GetLuckyWheelAdSpinsToday());
        SaveWriteCounter::CloseAfter(k);
        // Collects without doubling, so the wallet may grow by exactly 777 or not at all.
        Manager().CollectPrize(false);
        SaveFilesGate::Open();
        const auto cache = CacheOnDisk();
        const auto wallet = WalletOnDisk();
        const bool cleared = cache.lucky_wheel_cache().last_prize_count() == 0;
        const bool paid = HoldsKey(wallet, key);
        // If the clearing were saved without a grant, the prize would be lost. If the grant were
        // saved without the clearing, the popup would offer it again.
        EXPECT_EQ(cleared, paid || Pending(cache, key)) << "cleared only with the grant";
        EXPECT_EQ(wallet.coin(), paid ? coins + 777 : coins);
    }
}

}  // namespace
}  // namespace quillo::testing
