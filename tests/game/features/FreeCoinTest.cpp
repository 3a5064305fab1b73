// Free coins on the whole headless app: the states of the five rewards over collections, the
// refresh time and the day, the dialog's cells and countdown, and a collection cut by a kill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RewardsTestSupport.h"
#include "game/data/LocalCalendar.h"
#include "game/data/SaveFilesGate.h"
#include "game/features/DlgFreeCoin.h"
#include "game/features/FreeCoinManager.h"
#include "platform/Notifications.h"

namespace quillo::testing {
namespace {

using State = FreeCoinRewardState;

class FreeCoinTest : public RewardsApp {
protected:
    static FreeCoinManager& Manager() { return FreeCoinManager::Instance(); }
    // Hands out the live record, so a test can damage it in place. The record must exist already,
    // which the first lobby sees to.
    static UserCacheProto::PFreeCoinsCache& Record() {
        return *UserCacheData::Instance().GetFreeCoinsCache();
    }
    // The videos take the levels after the free reward's Level1, so index 0 is level 2 and, with
    // four ids, index 3 is level 5.
    static std::vector<State> AdStates() {
        std::vector<State> states;
        const auto ids = Manager().AdRewardIds();
        for (std::size_t i = 0; i < ids.size(); ++i)
            states.push_back(Manager().GetRewardState(static_cast<FreeCoinLevel>(2 + i), ids[i]));
        return states;
    }
    // Gives 0 for an unknown id and for a reward that is not goods 1001, so sums of it count coins
    // only.
    static std::int64_t CoinsOf(std::int32_t id) {
        const RewardItem* reward = Manager().GetRewardById(id);
        return reward && reward->goodsItem().goodsId() == 1001 ? reward->goodsItem().num() : 0;
    }
    static std::string Text(engine::Node* node) {
        // A missing node gives a text that no label is expected to hold, so the comparison fails
        // with a readable message instead of a null access.
        return node ? node->GetComponent<engine::Text>()->text : "<none>";
    }
};

TEST_F(FreeCoinTest, TheFreeRewardFreezesForTheRefreshTimeAndTheVideosUnlockInOrder) {
    ASSERT_NE(UserCacheData::Instance().GetFreeCoinsCache(), nullptr) << "made by the first lobby";
    EXPECT_EQ(Manager().GetRewardState(FreeCoinLevel::Level1, Manager().FreeRewardId()),
              State::Ready);
    EXPECT_EQ(AdStates(),
              (std::vector{State::Ready, State::Waiting, State::Waiting, State::Waiting}));
    EXPECT_TRUE(Manager().RewardsAvailable());

    std::vector<std::string> notices;
    const auto listener = engine::AddLogListener([&](const std::string& message, engine::LogType) {
        if (message.find("Free coins are ready!") != std::string::npos) notices.push_back(message);
    });
    // Sets the refresh time to one hour for the test, which the countdown below shows as 01:00:00.
    RemoteGlobal remote(R"({"free_reward_refresh_time": 3600})");
    const std::int64_t prize = CoinsOf(Manager().FreeRewardId());
    const std::int64_t coins = Coins();
    ASSERT_TRUE(Manager().CollectFreeReward().has_value());
    EXPECT_EQ(Coins(), coins + prize);
    EXPECT_FALSE(Manager().CollectFreeReward().has_value()) << "a second collection pays nothing";
    EXPECT_EQ(Coins(), coins + prize);
    EXPECT_EQ(Manager().GetRewardState(FreeCoinLevel::Level1, Manager().FreeRewardId()),
              State::Freezing);
    // The notice is awaited for a few frames before the listener goes. The clock stands at 10:00,
    // so one hour of refresh puts it at 11:00.
    app_->RunFor(0.2);
    engine::RemoveLogListener(listener);
    ASSERT_FALSE(notices.empty());
    EXPECT_NE(notices.back().find("2026-06-10T11:00:00"), std::string::npos) << notices.back();

    DlgFreeCoin* dialog = Open<DlgFreeCoin>();
    ASSERT_NE(dialog, nullptr);
    engine::Node& free = dialog->FreeReward()->GetNode();
    EXPECT_TRUE(free.Find("NextTime")->ActiveSelf());
    EXPECT_FALSE(free.Find("CollectButton")->ActiveSelf());
    EXPECT_EQ(Text(free.Find("NextTime/TmpCountDown")), "01:00:00");
    // Cells of a fresh opening count from 2; a Waiting cell's shadow covers its button.
    EXPECT_EQ(Text(dialog->AdReward(0)->GetNode().Find("TmpNumber")), "2");
    EXPECT_TRUE(dialog->AdReward(1)->GetNode().Find("Shadow")->ActiveSelf());
    EXPECT_FALSE(dialog->AdReward(1)->CollectButton()->interactable());

    // The videos unlock one after another; one out of turn pays nothing.
    const auto ids =
        std::vector<std::int32_t>(Manager().AdRewardIds().begin(), Manager().AdRewardIds().end());
    // Only the first video is Ready here, so the third must be refused. Collecting the first then
    // moves Ready on to the second.
    EXPECT_FALSE(Manager().CollectAdReward(ids[2]).has_value());
    ASSERT_TRUE(Manager().CollectAdReward(ids[0]).has_value());
    EXPECT_EQ(AdStates(),
              (std::vector{State::Watched, State::Ready, State::Waiting, State::Waiting}));
    EXPECT_EQ(Manager().GetCurrentCoinNumber(), CoinsOf(ids[1]) + CoinsOf(ids[2]) + CoinsOf(ids[3]))
        << "Waiting rewards still count, the Freezing free one does not";
    for (int i = 1; i < 4; ++i) ASSERT_TRUE(Manager().CollectAdReward(ids[i]).has_value()) << i;
    EXPECT_FALSE(Manager().RewardsAvailable()) << "all watched, the free one freezing";
    EXPECT_EQ(Manager().GetCurrentCoinNumber(), 0);
    // One second more than the 3600 s of the refresh time, so the free reward is Ready again. The
    // videos stay Watched, as the day has not changed, and the free prize is all that counts.
    Advance(seconds{3601});
    EXPECT_TRUE(Manager().RewardsAvailable());
    EXPECT_EQ(Manager().GetCurrentCoinNumber(), CoinsOf(Manager().FreeRewardId()));
}

TEST_F(FreeCoinTest, AfterMidnightTheOpenDialogRenewsTheVideosAndCountsThemFromOne) {
    const auto before =
        std::vector<std::int32_t>(Manager().AdRewardIds().begin(), Manager().AdRewardIds().end());
    // One video is collected on the first day, so the renewal has a watched index to clear.
    ASSERT_TRUE(Manager().CollectAdReward(before[0]).has_value());
    Advance(hours(14) + seconds(5));  // 00:00:05 the next day
    DlgFreeCoin* dialog = Open<DlgFreeCoin>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Record().ad_reward_watched_indexes().empty());
    EXPECT_EQ(AdStates(),
              (std::vector{State::Ready, State::Waiting, State::Waiting, State::Waiting}));
    // The numbering starts from 1 here, whereas a dialog opened on the first day starts from 2.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text(dialog->AdReward(i)->GetNode().Find("TmpNumber")), std::to_string(i + 1));
    EXPECT_EQ(LocalCalendar::LocalDate(Manager().AdRewardsNextFreshTime()),
              LocalCalendar::Today() + days{1});
    // A result of 0 from rfind at position 0 means that the text starts with this prefix. At
    // 00:00:05 there are 23:59:55 left; the seconds are left out, since the clock goes on running.
    EXPECT_EQ(Text(&dialog->RefreshCountDown()->GetNode()).rfind("Refresh in: 23:59:", 0), 0u);
}

TEST_F(FreeCoinTest, ADamagedRecordIsRedrawnAndAnUnknownRowPaysNothing) {
    // Damages the record in two ways, one video id in place of four and a free reward id without a
    // row. Initialize has to replace both.
    Record().clear_ad_reward_ids();
    Record().add_ad_reward_ids(5);
    Record().set_free_reward_id(9999);
    Manager().Initialize();
    EXPECT_EQ(Record().ad_reward_ids_size(), 4);
    EXPECT_NE(Manager().GetRewardById(Record().free_reward_id()), nullptr);
    {
        // A remote value of 0 is not accepted and the table's 10800 s stand. The override is kept
        // to this block.
        RemoteGlobal zero(R"({"free_reward_refresh_time": 0})");
        EXPECT_EQ(Manager().RefreshSeconds(), 10800) << "the table's value";
    }
    // A row that went missing after the check: the cell shows nothing and no coin moves.
    Record().set_free_reward_id(9999);
    const std::int64_t coins = Coins();
    // Initialize is not called again here, so the collection itself has to cope with the id that
    // has no row.
    EXPECT_FALSE(Manager().CollectFreeReward().has_value());
    EXPECT_EQ(Coins(), coins);
}

// Cut after every save of a collection, as a kill would: what the files hold is paid (or waits
// to be paid at the next start) exactly when the free reward's new time is saved with it.
TEST_F(FreeCoinTest, ACollectionCutByAKillIsPaidOnceWithItsNewTimeOrNotAtAll) {
    // k is the number of saves let through before the gate closes, from none at all to enough for
    // the whole collection.
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // Moving the clock gives each round another next time and so another grant key. With an
        // old key the ledger could take the new collection for one already paid.
        Advance(minutes(1));
        // A time just behind now makes the free reward Ready, whatever the round before left in
        // the record.
        Record().set_free_reward_next_time(LocalCalendar::NowPacked() - 1);
        SaveAll();
        // Read before collecting, because the grant key is made from the old time and the
        // collection replaces it.
        const std::int64_t time = Record().free_reward_next_time();
        const std::string key = "free-coin:" + std::to_string(time);
        // Taken from the file after SaveAll, so the payments of earlier rounds are part of the
        // starting amount.
        const std::int64_t coins = WalletOnDisk().coin();
        const std::int64_t prize = CoinsOf(Record().free_reward_id());
        SaveWriteCounter::CloseAfter(k);
        Manager().CollectFreeReward();
        // Opened again before the files are examined, so that the saves of the next round can be
        // written.
        SaveFilesGate::Open();
        const auto cache = CacheOnDisk();
        const auto wallet = WalletOnDisk();
        const bool paid = HoldsKey(wallet, key);
        const bool moved = cache.free_coins_cache().free_reward_next_time() != time;
        // The new time may be on disk only along with the grant, paid or pending. A new time alone
        // would lose the prize, and a grant with the old time would let it be collected twice.
        EXPECT_EQ(moved, paid || Pending(cache, key));
        EXPECT_EQ(wallet.coin(), paid ? coins + prize : coins);
        if (k >= 3) {
            EXPECT_TRUE(paid);
        }
    }
}

}  // namespace
}  // namespace quillo::testing
