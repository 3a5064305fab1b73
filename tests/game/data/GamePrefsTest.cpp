#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/BuildSecrets.h"
#include "engine/core/WallClock.h"
#include "engine/storage/EncryptedPrefs.h"
#include "game/data/GamePrefs.h"
#include "game/data/SaveFilesGate.h"

namespace quillo {
namespace {

using namespace std::chrono;
using test::RunUntil;
using test::TempDataFolder;

engine::WallClock::SysTime Utc(int y, unsigned m, unsigned d, int h, int min = 0) {
    return engine::WallClock::SysTime{sys_days{year{y} / m / d}} + hours{h} + minutes{min};
}

engine::LocalTime Local(int y, unsigned m, unsigned d, int h, int min = 0) {
    return engine::LocalTime{local_days{year{y} / m / d}} + hours{h} + minutes{min};
}

// Preferences through their start-up, on a host whose wall clock the test sets.
std::unique_ptr<GamePrefs> Start(engine::Host& host, const TempDataFolder& folder) {
    auto prefs = std::make_unique<GamePrefs>(folder.Path(), engine::FolderSync::Off);
    int reports = 0;
    prefs->AsyncInitialize([&](ILaunchModule&, LaunchDepend id) {
        EXPECT_EQ(id, LaunchDepend::None);
        ++reports;
    });
    EXPECT_TRUE(RunUntil(host, [&] { return reports == 1; }));
    EXPECT_TRUE(prefs->IsLoaded());
    return prefs;
}

// The file as another run would read it.
engine::EncryptedPrefs OnDisk(const TempDataFolder& folder) {
    return engine::EncryptedPrefs(folder.Path(), GamePrefs::FileName,
                                  engine::BuildSecrets::WalletPassword, engine::FolderSync::Off);
}

class GamePrefsTest : public ::testing::Test {
protected:
    GamePrefsTest() { host.SetWallClock(wall); }

    std::shared_ptr<engine::ManualWallClock> wall =
        std::make_shared<engine::ManualWallClock>(Utc(2024, 3, 10, 9));
    engine::Host host;
    TempDataFolder folder;
};

TEST_F(GamePrefsTest, EachRunCountsOneAppOpenAndTheCountsAreKept) {
    auto first = Start(host, folder);
    EXPECT_EQ(first->GetAppOpenNumber(), 1);
    first->AddTotalPlayCount();
    first->AddTotalPlayCount();
    first->AddTotalWinCount();
    first->SetFourCoinUnlocked();
    first->SetFourCoinUnlocked();
    host.Step(1.0 / 60);
    first.reset();

    auto second = Start(host, folder);
    EXPECT_EQ(second->GetAppOpenNumber(), 2);
    EXPECT_EQ(second->GetTotalPlayCount(), 2);
    EXPECT_EQ(second->GetTotalWinCount(), 1);
    EXPECT_TRUE(second->IsFourCoinUnlocked());
    EXPECT_FALSE(second->IsFourCoinGuideDone());
    EXPECT_FALSE(second->IsRateUsPoppedFirst());
}

TEST_F(GamePrefsTest, CountersAndFlagsSurviveAKillAfterTheFrameThatChangedThem) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // A run that plays two games, reveals x2 and is killed without any notice.
        engine::Host childHost;
        auto prefs = Start(childHost, folder);
        prefs->AddTotalPlayCount();
        childHost.Step(1.0 / 60);
        prefs->AddTotalPlayCount();
        prefs->SetDoubleCoinUnlocked();
        childHost.Step(1.0 / 60);
        // The frame handed its save to the writer thread; the kill comes once it is on disk.
        engine::SaveWriter::FlushAll();
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto prefs = Start(host, folder);
    EXPECT_EQ(prefs->GetTotalPlayCount(), 2);
    EXPECT_TRUE(prefs->IsDoubleCoinUnlocked());
    EXPECT_EQ(prefs->GetAppOpenNumber(), 2);
}

TEST_F(GamePrefsTest, PauseFocusLossAndQuitWriteWithoutWaitingForAFrame) {
    struct Case {
        const char* name;
        std::function<void(engine::Host&)> notice;
    };
    const std::vector<Case> cases = {
        {"pause", [](engine::Host& h) { h.SetPaused(true); }},
        {"focus loss", [](engine::Host& h) { h.SetFocused(false); }},
        {"quit", [](engine::Host& h) { h.Shutdown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDataFolder own;
        engine::Host run;
        auto prefs = Start(run, own);
        run.Step(1.0 / 60);
        prefs->SetRateUsPoppedSecond();
        EXPECT_FALSE(OnDisk(own).GetBool("KEY_RATE_US_POPED_SECOND"));
        c.notice(run);
        EXPECT_TRUE(OnDisk(own).GetBool("KEY_RATE_US_POPED_SECOND"));
    }
}

TEST_F(GamePrefsTest, NoticesBeforeTheFileHasLoadedWriteNothing) {
    {
        auto earlier = Start(host, folder);
        for (int i = 0; i < 7; ++i) earlier->AddTotalPlayCount();
        host.Step(1.0 / 60);
    }
    const auto before = test::ReadBytes(folder / GamePrefs::FileName);

    GamePrefs prefs(folder.Path(), engine::FolderSync::Off);
    prefs.AddTotalPlayCount();
    EXPECT_EQ(prefs.GetTotalPlayCount(), 0);
    bool reported = false;
    prefs.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    host.SetFocused(false);
    host.SetPaused(true);
    host.SetPaused(false);
    EXPECT_EQ(test::ReadBytes(folder / GamePrefs::FileName), before);

    ASSERT_TRUE(RunUntil(host, [&] { return reported; }));
    EXPECT_EQ(prefs.GetTotalPlayCount(), 7);
    EXPECT_EQ(prefs.GetAppOpenNumber(), 2);
}

TEST_F(GamePrefsTest, NothingIsWrittenOnceThePlayersDataIsDeleted) {
    auto prefs = Start(host, folder);
    host.Step(1.0 / 60);
    const auto before = test::ReadBytes(folder / GamePrefs::FileName);
    SaveFilesGate::Close();
    prefs->AddTotalPlayCount();
    host.Step(1.0 / 60);
    host.SetPaused(true);
    const auto after = test::ReadBytes(folder / GamePrefs::FileName);
    SaveFilesGate::Open();
    EXPECT_EQ(after, before);
    EXPECT_EQ(prefs->GetTotalPlayCount(), 1);
}

TEST_F(GamePrefsTest, AnUnreadableFileStartsAnEmptyStore) {
    test::WriteBytes(folder / GamePrefs::FileName, engine::AsBytes("not our preferences"));
    auto prefs = Start(host, folder);
    EXPECT_EQ(prefs->GetTotalPlayCount(), 0);
    EXPECT_FALSE(prefs->IsLuckyWheelUnlocked());
    EXPECT_EQ(prefs->GetFirstOpenTimeRaw(), 0);
    EXPECT_EQ(prefs->GetAppOpenNumber(), 1);
    host.Step(1.0 / 60);
    EXPECT_EQ(OnDisk(folder).GetInt("KEY_APP_OPEN_NUMBER"), 1);
}

TEST_F(GamePrefsTest, FirstOpenTimeIsWrittenOnceAndReadOnTheWallClock) {
    wall->SetOffset(hours{1});
    auto prefs = Start(host, folder);
    // Nothing stored: now, not the year 1.
    EXPECT_EQ(prefs->GetFirstOpenTime(), Local(2024, 3, 10, 10));

    prefs->RecordFirstOpenTime();
    const std::int64_t first = prefs->GetFirstOpenTimeRaw();
    EXPECT_NE(first, 0);
    wall->Advance(hours{30});
    prefs->RecordFirstOpenTime();
    EXPECT_EQ(prefs->GetFirstOpenTimeRaw(), first);
    EXPECT_EQ(prefs->GetFirstOpenTime(), Local(2024, 3, 10, 10));

    // The same instant, seen after the device moved to UTC+05:30.
    wall->SetOffset(hours{5} + minutes{30});
    EXPECT_EQ(prefs->GetFirstOpenTime(), Local(2024, 3, 10, 14, 30));
}

TEST_F(GamePrefsTest, AutoPopDatesAreTodayUntilLocalMidnight) {
    wall->SetNow(Utc(2024, 3, 10, 18));
    wall->SetOffset(hours{5} + minutes{30});  // 23:30 local
    auto prefs = Start(host, folder);
    EXPECT_FALSE(prefs->IsDailyBonusAutoPoppedToday());
    prefs->MarkDailyBonusAutoPopped();
    prefs->MarkFreeCoinAutoPopped();
    EXPECT_TRUE(prefs->IsDailyBonusAutoPoppedToday());
    EXPECT_TRUE(prefs->IsFreeCoinAutoPoppedToday());
    EXPECT_FALSE(prefs->IsLuckyWheelAutoPoppedToday());
    wall->Advance(hours{1});  // 00:30 local, still the 10th in UTC
    EXPECT_FALSE(prefs->IsDailyBonusAutoPoppedToday());
}

TEST_F(GamePrefsTest, CardPacksWonTodayRestartAtLocalMidnight) {
    struct Case {
        const char* zone;
        seconds offset;
        int afterAnHour;  // count once a pack was won at 18:00 UTC and another at 19:00 UTC
    };
    const std::vector<Case> cases = {
        {"UTC", seconds{0}, 2},
        {"UTC+05:30, where 19:00 UTC is the next day", hours{5} + minutes{30}, 1},
        {"UTC-08:00", -hours{8}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        TempDataFolder own;
        wall->SetNow(Utc(2024, 3, 10, 18));
        wall->SetOffset(c.offset);
        auto prefs = Start(host, own);
        EXPECT_EQ(prefs->GetCardPackCountToday(), 0);
        prefs->AddCardPackCountToday();
        EXPECT_EQ(prefs->GetCardPackCountToday(), 1);
        wall->Advance(hours{1});
        prefs->AddCardPackCountToday();
        EXPECT_EQ(prefs->GetCardPackCountToday(), c.afterAnHour);

        // The next day: nothing won yet, and the first pack counts 1, not 3.
        wall->Advance(hours{24});
        EXPECT_EQ(prefs->GetCardPackCountToday(), 0);
        prefs->AddCardPackCountToday();
        EXPECT_EQ(prefs->GetCardPackCountToday(), 1);
    }
}

}  // namespace
}  // namespace quillo
