/*
 * Checks how level progress is counted, saved and read back, working on real encrypted files in
 * the test's folder. Files are prepared by WriteProgress, by hand-filled messages or by playing
 * through a manager, and a new manager over the same folder then stands for the next run. Progress
 * is split between a summary file and star files for blocks of 500 levels, so several tests sit on
 * the edge at level 500. The reminder tests work on the shared manager instance instead, with a
 * fake notification service and a movable clock, because the expected reminder depends on the day
 * of the pass.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "PersistTestSupport.h"
#include "game/data/LocalCalendar.h"
#include "game/data/schemas/LevelData.pb.h"

namespace quillo {
namespace {

using namespace std::chrono;

// The game's notification service as the reminder sees it.
class FakeNotifications final : public IGameNotifications {
public:
    // A request as it arrived, kept under the id handed back for it until that id is cancelled.
    struct Pending {
        std::int32_t id;
        std::string title, body;
        local_seconds fireTime;
        bool reschedule;
    };

    bool initialized = true;
    // When false, a send returns -1 and records nothing, while Initialized() may still be true.
    bool supported = true;
    std::vector<Pending> pending;
    // Ids in the order they were cancelled, recorded even if nothing was pending under them.
    std::vector<std::int32_t> cancelled;

    bool Initialized() const override { return initialized; }
    std::int32_t SendNotification(const std::string& title, const std::string& body,
                                  local_seconds fireTime, std::optional<int> badge,
                                  bool reschedule) override {
        EXPECT_FALSE(badge.has_value());
        if (!supported) return -1;
        // Stored under the id that the next line returns, before the counter moves on, so a later
        // cancel finds this entry.
        pending.push_back({nextId_, title, body, fireTime, reschedule});
        return nextId_++;
    }
    void CancelNotification(std::int32_t id) override {
        cancelled.push_back(id);
        std::erase_if(pending, [id](const Pending& p) { return p.id == id; });
    }

private:
    // Ids start at 1 and are not reused after a cancel, so a test can tell a replaced reminder
    // from the first one.
    std::int32_t nextId_ = 1;
};

class LevelProgressTest : public test::PersistTest {
protected:
    // A fresh manager over the files as they are, as the next run would create it.
    std::unique_ptr<LevelProgressManager> Open() {
        // The manager gets no table bytes, and LoadTable is not called on it; tests that need
        // level rows build their own manager.
        return std::make_unique<LevelProgressManager>(test::AssetOf(std::nullopt));
    }

    std::filesystem::path FragmentFile(int block) const {
        return folder / "Data/Level" / LevelFragment::FileName(block);
    }

    // Reads a block's file directly, past the manager, so a test sees what was saved and not what
    // is held in memory. A file that can't be read fails the test and yields an empty message.
    Lumora::Proto::PLevelFragment FragmentOnDisk(int block) const {
        engine::EncryptedFile file(folder.Path(), "Data/Level/" + LevelFragment::FileName(block),
                                   engine::BuildSecrets::FragmentPassword);
        Lumora::Proto::PLevelFragment fragment;
        auto bytes = file.Read();
        EXPECT_TRUE(bytes.has_value());
        if (bytes) fragment.ParseFromArray(bytes->data(), static_cast<int>(bytes->size()));
        return fragment;
    }

    // The files of a player who passed every level below `passed` with 3 stars and plays
    // `current` now, written as the game writes them.
    void WriteProgress(int passed, int current) const {
        std::filesystem::create_directories(folder / "Data/Level");
        Lumora::Proto::PLevelSummary summary;
        summary.set_cur_level(current);
        summary.set_total_passed(passed);
        summary.set_total_stars(3 * passed);
        summary.set_win_row_start(0);
        engine::EncryptedFile(folder.Path(), LevelSummary::kPath,
                              engine::BuildSecrets::SummaryPassword)
            .Write(engine::AsBytes(summary.SerializeAsString()));
        // Writes the blocks that hold a passed level: 499 or 500 passed gives block 0 alone, 510
        // gives blocks 0 and 1, and 0 gives no block file.
        for (int block = 0; block * 500 < passed; ++block) {
            Lumora::Proto::PLevelFragment fragment;
            fragment.set_index(block);
            fragment.set_start(500 * block);
            fragment.set_end(500 * block + 500);
            // A block is written at its full 500 entries, with zeros from `passed` on: for 510
            // passed, block 1 holds ten 3s and then 490 zeros.
            for (int level = 500 * block; level < 500 * block + 500; ++level)
                fragment.add_level_stars(level < passed ? 3 : 0);
            engine::EncryptedFile(folder.Path(), "Data/Level/" + LevelFragment::FileName(block),
                                  engine::BuildSecrets::FragmentPassword)
                .Write(engine::AsBytes(fragment.SerializeAsString()));
        }
    }

    // Passes levels from the current one up to (not including) `until`, each with 3 stars.
    static void PassUpTo(LevelProgressManager& levels, int until) {
        // The total passed is also the index of the first level not yet passed, so choosing it and
        // passing it raises the total by one. LevelPassed leaves the current level alone, which is
        // why it is set on each turn. A total already at `until` changes nothing.
        while (levels.GetTotalPassed() < until) {
            // The ASSERT leaves this helper on a refused level; an EXPECT would go on to replay
            // the old level, and the loop might not end. The calling test still continues after
            // it.
            ASSERT_TRUE(levels.SetCurLevel(levels.GetTotalPassed()));
            levels.LevelPassed(3);
        }
    }
};

TEST_F(LevelProgressTest, AFreshStartWritesLevelZeroAndAnEmptyFirstBlock) {
    auto levels = Open();
    EXPECT_EQ(levels->GetCurLevel(), 0);
    EXPECT_EQ(levels->GetTotalPassed(), 0);
    EXPECT_EQ(levels->GetWinRow(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder / LevelSummary::kPath));
    const auto fragment = FragmentOnDisk(0);
    EXPECT_EQ(fragment.index(), 0);
    EXPECT_EQ(fragment.start(), 0);
    EXPECT_EQ(fragment.end(), 500);
    ASSERT_EQ(fragment.level_stars_size(), 500);
    for (int stars : fragment.level_stars()) EXPECT_EQ(stars, 0);
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(1)));
    // Open() loads no level table, so this is the cost reported without any rows.
    EXPECT_EQ(levels->GetLevelBaseCost(), 10000);
}

TEST_F(LevelProgressTest, PassesCountOnceAndReplaysOnlyImproveTheStars) {
    auto levels = Open();
    levels->LevelPassed(3);
    EXPECT_EQ(levels->GetTotalPassed(), 1);
    EXPECT_EQ(levels->GetTotalStars(), 3);
    EXPECT_EQ(levels->GetStars(0), 3);
    EXPECT_EQ(levels->GetStars(1), 0);
    EXPECT_EQ(levels->GetWinRow(), 1);

    // Replays of level 0: a lower or equal result changes nothing.
    levels->LevelPassed(2);
    levels->LevelPassed(3);
    EXPECT_EQ(levels->GetTotalPassed(), 1);
    EXPECT_EQ(levels->GetTotalStars(), 3);

    ASSERT_TRUE(levels->SetCurLevel(1));
    levels->LevelPassed(1);
    ASSERT_TRUE(levels->SetCurLevel(1));
    levels->LevelPassed(3);
    // A better replay adds just the difference: 3 + 1 = 4 stars before it, then 3 - 1 = 2 more
    // makes 6.
    EXPECT_EQ(levels->GetTotalStars(), 6);
    EXPECT_EQ(levels->GetStars(1), 3);

    // A failed try at the top ends the run of passes.
    levels->SetCurLevel(2);
    levels->LevelFailed();
    EXPECT_EQ(levels->GetWinRow(), 0);

    // NextLevel only steps in memory: the next run resumes at the saved level.
    levels->NextLevel();
    EXPECT_EQ(levels->GetCurLevel(), 3);
    // The new manager is built before the old one is destroyed, so what it reads can't depend on a
    // save made in the old one's destructor.
    levels = Open();
    EXPECT_EQ(levels->GetCurLevel(), 2);
    EXPECT_EQ(levels->GetTotalPassed(), 2);
    EXPECT_EQ(levels->GetTotalStars(), 6);
    EXPECT_EQ(levels->GetStars(1), 3);
}

TEST_F(LevelProgressTest, OnlyOpenLevelsCanBeChosen) {
    auto levels = Open();
    // Leaves three levels passed and level 2 current. Level 3, the first one not passed, is the
    // highest that may be chosen, so 4 is already refused.
    PassUpTo(*levels, 3);
    for (int level : {-1, -500, 4, 1000}) {
        SCOPED_TRACE(level);
        EXPECT_FALSE(levels->SetCurLevel(level));
        // A refused choice must leave the current level as it was.
        EXPECT_EQ(levels->GetCurLevel(), 2);
    }
    EXPECT_TRUE(levels->SetCurLevel(3));
    EXPECT_EQ(Open()->GetCurLevel(), 3);
}

TEST_F(LevelProgressTest, BlocksOfFiveHundredLevelsHaveTheirOwnFiles) {
    // Level 499 is the last of block 0, so passing it touches that file alone. Choosing level 500
    // doesn't need block 1 either; storing its stars does.
    WriteProgress(499, 499);
    auto levels = Open();
    levels->LevelPassed(2);
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(1)));
    levels->SetCurLevel(500);
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(1)));
    levels->LevelPassed(1);
    EXPECT_TRUE(test::SavedFileExists(FragmentFile(1))) << "opened when first needed";
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(2)));

    const auto second = FragmentOnDisk(1);
    EXPECT_EQ(second.index(), 1);
    EXPECT_EQ(second.start(), 500);
    EXPECT_EQ(second.end(), 1000);
    EXPECT_EQ(second.level_stars(0), 1);
    EXPECT_EQ(FragmentOnDisk(0).level_stars(499), 2);
    EXPECT_EQ(levels->GetTotalStars(), 3 * 499 + 2 + 1);

    // A run resuming in block 1 opens only that block's file.
    test::SavedFileExists(FragmentFile(0));  // the queued saves first
    std::filesystem::remove(FragmentFile(0));
    levels = Open();
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(0)));
    EXPECT_EQ(levels->GetStars(500), 1);
    EXPECT_FALSE(test::SavedFileExists(FragmentFile(0)));
    // Block 0's file is gone: it comes back as zeros when next needed.
    EXPECT_EQ(levels->SumStars(490, 510), 1);
    EXPECT_TRUE(test::SavedFileExists(FragmentFile(0)));
}

TEST_F(LevelProgressTest, SumStarsCrossesBlockEdges) {
    WriteProgress(510, 509);
    auto levels = Open();
    // The end is exclusive: 20 levels of 3 stars, ten from each block.
    EXPECT_EQ(levels->SumStars(490, 510), 60);
    EXPECT_EQ(levels->SumStars(495, 500), 15);
    EXPECT_EQ(levels->SumStars(500, 503), 9);
    EXPECT_EQ(levels->SumStars(0, 500), 1500);
    // An empty or reversed range sums to 0, and a negative start is cut to level 0, so -5 to 2
    // counts levels 0 and 1.
    EXPECT_EQ(levels->SumStars(10, 10), 0);
    EXPECT_EQ(levels->SumStars(20, 10), 0);
    EXPECT_EQ(levels->SumStars(-5, 2), 6);
    EXPECT_EQ(levels->GetStars(509), 3);
    EXPECT_EQ(levels->GetStars(510), 0);
}

// A damaged file can hold any 32-bit count and any win-row start; sums, the win row and a replay
// over them must neither overflow nor stop the game.
TEST_F(LevelProgressTest, DamagedCountsNeitherOverflowNorStopThePlay) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    std::filesystem::create_directories(folder / "Data/Level");
    Lumora::Proto::PLevelSummary summary;
    summary.set_cur_level(2);
    summary.set_total_passed(4);
    summary.set_win_row_start(kMin);
    engine::EncryptedFile(folder.Path(), LevelSummary::kPath, engine::BuildSecrets::SummaryPassword)
        .Write(engine::AsBytes(summary.SerializeAsString()));
    Lumora::Proto::PLevelFragment fragment;
    fragment.set_start(0);
    fragment.set_end(500);
    // The file claims 500 levels but holds four counts. The first two overflow an int when summed,
    // and the third overflows when it is subtracted from a new result.
    for (const int stars : {kMax, kMax, kMin, 0}) fragment.add_level_stars(stars);
    engine::EncryptedFile(folder.Path(), "Data/Level/" + LevelFragment::FileName(0),
                          engine::BuildSecrets::FragmentPassword)
        .Write(engine::AsBytes(fragment.SerializeAsString()));

    auto levels = Open();
    // Two counts of kMax stop at kMax instead of wrapping, both through the manager and in the
    // block itself.
    EXPECT_EQ(levels->SumStars(0, 2), kMax);
    EXPECT_EQ(levels->GetFragment(0).SumStars(0, 2), kMax);
    // 4 passed less a start of kMin lies beyond an int, so the row is held at kMax.
    EXPECT_EQ(levels->GetWinRow(), kMax);
    levels->LevelPassed(3);  // a replay of level 2, over its stored count
    EXPECT_EQ(levels->GetStars(2), 3);
    EXPECT_EQ(levels->GetTotalPassed(), 4);

    // A current level in the last block an int can count opens that block.
    summary.set_cur_level(kMax - 1);
    summary.set_total_passed(kMax);
    engine::EncryptedFile(folder.Path(), LevelSummary::kPath, engine::BuildSecrets::SummaryPassword)
        .Write(engine::AsBytes(summary.SerializeAsString()));
    levels = Open();
    const LevelFragment& last = levels->GetFragment(kMax - 1);
    // kMax / 500 is 4294967, a block starting at level 2147483500. Its regular end, 2147484000,
    // does not fit an int, so the end is cut to kMax.
    EXPECT_EQ(last.Index(), kMax / 500);
    EXPECT_EQ(last.End(), kMax);
    EXPECT_EQ(levels->GetStars(kMax - 1), 0);
    EXPECT_EQ(levels->GetStageEnd(), kMax);
    EXPECT_EQ(levels->GetStageStars(), 0);
}

TEST_F(LevelProgressTest, StageWindowsFollowTheLevelsPassedOrTheSnapshot) {
    const struct {
        int passed, end, size;
    } cases[] = {{0, 10, 10}, {9, 10, 10}, {10, 30, 20}, {29, 30, 20}, {30, 50, 20}, {49, 50, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passed);
        WriteProgress(c.passed, 0);
        auto levels = Open();
        EXPECT_EQ(levels->GetStageEnd(), c.end);
        EXPECT_EQ(levels->GetStageSize(), c.size);
    }
    // Works on the files of the last case, 49 levels passed.
    auto levels = Open();

    // 49 levels passed, all with 3 stars: the window 30 to 50 holds 19 of them.
    levels->SetCurLevel(12);
    levels->TakeSnapshot();
    EXPECT_EQ(levels->GetSnapshotLevel(), 12);
    EXPECT_EQ(levels->GetSnapshotStars(), 3);
    EXPECT_EQ(levels->GetSnapshotTotalPassed(), 49);
    EXPECT_EQ(levels->GetSnapshotStageStars(), 57);

    // Passing beyond the window does not move it while the snapshot stands.
    PassUpTo(*levels, 51);
    EXPECT_EQ(levels->GetStageEnd(), 50);
    EXPECT_TRUE(levels->IsInStage(30));
    EXPECT_FALSE(levels->IsInStage(51));
    levels->ClearSnapshot();
    // With the snapshot cleared, the total falls back to the live one and the level to -1, while
    // the stage stars taken earlier stay readable.
    EXPECT_EQ(levels->GetSnapshotTotalPassed(), 51);
    EXPECT_EQ(levels->GetSnapshotLevel(), -1);
    EXPECT_EQ(levels->GetSnapshotStageStars(), 57);
    EXPECT_EQ(levels->GetStageEnd(), 70);
    // In the window 50 to 70 just level 50 is passed, for 3 stars. The maximum is 20 * 3 = 60, so
    // 30 stars are half of it.
    EXPECT_EQ(levels->GetStageStars(), 3);
    EXPECT_EQ(levels->GetStageMaxStars(), 60);
    EXPECT_FLOAT_EQ(levels->GetStageProgress(30), 0.5f);
}

TEST_F(LevelProgressTest, LevelInfoRowsRepeatTheirLastTenFromLevelHundred) {
    std::vector<LevelInfoRow> rows;
    // The id encodes the row's position, so the checks below can tell which row was returned.
    for (int i = 0; i < 110; ++i) rows.push_back(RecordSchema::Make<LevelInfoRow>(1000 + i, 0, 2));
    LevelProgressManager levels(test::AssetOf(test::TableBytes(rows)));
    EXPECT_EQ(levels.GetLevelInfo(0), nullptr);  // not loaded yet
    test::LoadTable(levels);
    const struct {
        // From level 100 the row is 100 + (level - 100) % 10: level 125 gives 100 + 5 = 105.
        int level, row;
    } cases[] = {{0, 0}, {99, 99}, {100, 100}, {109, 109}, {110, 100}, {125, 105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const LevelInfoRow* row = levels.GetLevelInfo(c.level);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->id(), 1000 + c.row);
    }
    EXPECT_EQ(levels.GetLevelInfo(-1), nullptr);

    // Keeps rows 0 to 103. Level 115 still maps to row 105, which is now absent, so the result is
    // null; the repeat does not shrink to fit a shorter table.
    rows.erase(rows.begin() + 104, rows.end());
    LevelProgressManager shortTable(test::AssetOf(test::TableBytes(rows)));
    test::LoadTable(shortTable);
    EXPECT_NE(shortTable.GetLevelInfo(103), nullptr);
    EXPECT_EQ(shortTable.GetLevelInfo(105), nullptr);
    EXPECT_EQ(shortTable.GetLevelInfo(115), nullptr);
}

class ChallengeReminderTest : public LevelProgressTest {
protected:
    ChallengeReminderTest() {
        LoadUserCache();
        // The fake belongs to this instance, so a test that resets the manager has to set it
        // again.
        LevelProgressManager::Instance().SetNotifications(&notifications);
    }

    static local_seconds Local(int y, unsigned m, unsigned d, int h, int min = 0) {
        return local_days{year{y} / m / d} + hours(h) + minutes(min);
    }

    FakeNotifications notifications;
};

TEST_F(ChallengeReminderTest, OneReminderStandsForTheDayAfterTheFirstPassOfADay) {
    LevelProgressManager& levels = LevelProgressManager::Instance();
    PassUpTo(levels, 1);
    // Still the same day, so the second pass replaces the first reminder instead of adding one.
    wall->Advance(hours(3));
    PassUpTo(levels, 2);

    ASSERT_EQ(notifications.pending.size(), 1u);
    const auto& reminder = notifications.pending[0];
    EXPECT_EQ(reminder.title, "Quillo");
    // The escapes make up 24 bytes, which is why later checks use substr(24). The literal is split
    // before "Continue" because C is a hex digit and would be read as part of the last escape. Two
    // levels passed name level 3, as the text counts from 1.
    EXPECT_EQ(reminder.body,
              "\xE2\x99\xA0\xEF\xB8\x8F\xE2\x99\xA5\xEF\xB8\x8F\xE2\x99\xA3\xEF\xB8\x8F\xE2\x99\xA6"
              "\xEF\xB8\x8F"
              "Continue to Challenge Level 3!");
    EXPECT_TRUE(reminder.reschedule);
    // The user cache's first reminder time is a day after it was created, 10:00.
    EXPECT_EQ(reminder.fireTime, Local(2024, 5, 2, 10));
    // The first pass got id 1; the second cancelled it and stored its own id.
    EXPECT_EQ(notifications.cancelled, std::vector<std::int32_t>{1});
    EXPECT_EQ(UserCacheData::Instance().GetChallengeNotificationId(), reminder.id);

    // The next day's first pass schedules the day after; today's reminder stays.
    wall->SetNow(test::AtLocal(2024, 5, 2, 8, 15));
    PassUpTo(levels, 3);
    ASSERT_EQ(notifications.pending.size(), 2u);
    EXPECT_EQ(notifications.pending[1].fireTime, Local(2024, 5, 3, 8, 15));
    EXPECT_EQ(notifications.pending[1].body.substr(24), "Continue to Challenge Level 4!");
    EXPECT_EQ(LocalCalendar::ToLocal(UserCacheData::Instance().GetChallengeNotificationTime()),
              engine::LocalTime(Local(2024, 5, 3, 8, 15)));
}

// A damaged summary may hold the largest total an int can; the level after it is still named.
TEST_F(ChallengeReminderTest, TheLevelAfterTheLargestTotalIsNamed) {
    Lumora::Proto::PLevelSummary summary;
    summary.set_total_passed(std::numeric_limits<int>::max());
    engine::EncryptedFile(folder.Path(), LevelSummary::kPath, engine::BuildSecrets::SummaryPassword)
        .Write(engine::AsBytes(summary.SerializeAsString()));
    // The fixture has already created the instance, so it is dropped to make the next one read the
    // summary written above.
    LevelProgressManager::ResetInstance();
    LevelProgressManager& levels = LevelProgressManager::Instance();
    levels.SetNotifications(&notifications);
    levels.LevelPassed(3);  // a replay of level 0
    ASSERT_EQ(notifications.pending.size(), 1u);
    // The named level is the total plus one, 2147483647 + 1, which needs a type wider than int.
    EXPECT_EQ(notifications.pending[0].body.substr(24), "Continue to Challenge Level 2147483648!");
}

TEST_F(ChallengeReminderTest, NothingIsScheduledWhileTheServiceIsDownOrSwitchedOff) {
    LevelProgressManager& levels = LevelProgressManager::Instance();
    notifications.initialized = false;
    levels.LevelPassed(3);
    EXPECT_TRUE(notifications.pending.empty());
    EXPECT_EQ(UserCacheData::Instance().GetChallengeNotificationId(), -1);

    notifications.initialized = true;
    notifications.supported = false;
    // The service is up now but refuses the send with -1, and that must not leave a reminder id in
    // the cache.
    levels.ScheduleChallengeNotification();
    EXPECT_TRUE(notifications.pending.empty());
    EXPECT_EQ(UserCacheData::Instance().GetChallengeNotificationId(), -1);
    // The restart shows that no id reached the saved cache either.
    EXPECT_EQ(RestartUserCache().GetChallengeNotificationId(), -1);
}

}  // namespace
}  // namespace quillo
