// The free-coins reminder, over the built tables and a fresh data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/core/WallClock.h"
#include "game/config/GlobalConfigManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/FreeCoinManager.h"
#include "game/services/GameNotificationsManager.h"
#include "platform/doubles/NotificationDouble.h"

namespace quillo::test {
namespace {

using namespace std::chrono;
using ::testing::IsEmpty;

// Checks when the free-coins reminder is scheduled and what it contains, with a manual clock and a
// notification double. The fixture first waits for the config, unlock, preference and user-data
// modules to load, then installs the double, because the notification manager is initialized from
// the test itself. A schedule request made while a gate is closed leaves nothing behind, so the
// test asks again after opening each one.
class FreeCoinReminderTest : public ServicesTest {
protected:
    FreeCoinReminderTest() {
        // Local time 2024-05-01 10:00 at UTC + 3.
        host.SetWallClock(std::make_shared<engine::ManualWallClock>(
            engine::WallClock::SysTime{sys_days{2024y / 5 / 1}} + hours(7), hours(3)));
        Step();
        EXPECT_TRUE(package.Ready());
        // Each of the four modules reports once through the same callback. The counter is a local
        // captured by reference, so the constructor must not return before the reports are in, and
        // RunUntil waits for all four.
        int reports = 0;
        auto report = [&](ILaunchModule&, LaunchDepend) { ++reports; };
        GlobalConfigManager::Instance().AsyncInitialize(report);
        UnlockManager::Instance().AsyncInitialize(report);
        GamePrefs::Instance().AsyncInitialize(report);
        UserCacheData::Instance().AsyncInitialize(report);
        EXPECT_TRUE(RunUntil([&] { return reports == 4; }));
        LaunchServices services;
        services.notifications = notifications;
        LaunchServices::Install(std::move(services));
    }
    // The manager is a singleton, so it is reset to keep its initialized state out of the next
    // test.
    ~FreeCoinReminderTest() override { GameNotificationsManager::ResetInstance(); }

    BuiltPackage package;
    std::shared_ptr<platform::NotificationDouble> notifications =
        std::make_shared<platform::NotificationDouble>(executor);
};

TEST_F(FreeCoinReminderTest, ScheduledForTheFreeRewardOnceEveryGateIsOpen) {
    FreeCoinManager& freeCoins = FreeCoinManager::Instance();
    UserCacheProto::PFreeCoinsCache record;
    record.set_free_reward_id(1);
    // The reward falls at 11:30 local time, one and a half hours after the clock's 10:00, and is
    // packed with the local offset. The reminder must fire at that same local time.
    record.set_free_reward_next_time(engine::PackedTime::Pack(
        engine::LocalTime{local_days{2024y / 5 / 1}.time_since_epoch() + hours(11) + minutes(30)},
        LocalCalendar::OffsetAt()));

    // Asked before the manager is initialized and before the record is stored; the request after
    // the set-up has the record but is still locked.
    freeCoins.ScheduleFreeCoinNotification();
    GameNotificationsManager::Instance().Initialize();
    Step(2);
    ASSERT_TRUE(GameNotificationsManager::Instance().Initialized());
    ASSERT_FALSE(UnlockManager::Instance().IsFreeCoinUnlocked());
    UserCacheData::Instance().SetFreeCoinsCache(record);
    freeCoins.ScheduleFreeCoinNotification();
    EXPECT_THAT(notifications->Pending(), IsEmpty()) << "locked, and before the set-up";

    // One counted play is enough to unlock free coins with the built tables, which opens the last
    // gate.
    GamePrefs::Instance().AddTotalPlayCount();
    ASSERT_TRUE(UnlockManager::Instance().IsFreeCoinUnlocked());
    freeCoins.ScheduleFreeCoinNotification();
    const auto pending = notifications->Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].request.title, "Quillo");
    EXPECT_EQ(pending[0].request.body, "♠️♥️♣️♦️ Free coins are ready!");
    EXPECT_EQ(platform::LocalTimeText(pending[0].request.fireTime), "2024-05-01T11:30:00");
    EXPECT_FALSE(pending[0].request.badgeNumber.has_value());
    EXPECT_TRUE(pending[0].request.reschedule);
}

}  // namespace
}  // namespace quillo::test
