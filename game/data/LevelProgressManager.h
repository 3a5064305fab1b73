#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/storage/Obscured.h"
#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"
#include "game/data/IGameNotifications.h"
#include "game/data/LevelFragment.h"
#include "game/data/LevelSummary.h"

namespace quillo {

// The level ladder: the level being played, the levels passed and their stars, the level-info
// row of each level, the standing before a level game, and the reminder to come back and
// challenge the next level. A launch module that loads "lumora_tblevelinfo"; the summary and the
// current level's fragment are read on the main thread when the singleton is created.
class LevelProgressManager final : public TableLaunchModule<TbLevelInfo> {
public:
    static constexpr std::int64_t kLevelBaseCost = 10000;
    static constexpr const char* kChallengeTitle = "Quillo";

    static LevelProgressManager& Instance();
    // Drops the singleton so that the next Instance() reads the files again; for tests.
    static void ResetInstance();

    // Reads the summary and the current level's fragment at once, on the calling thread.
    explicit LevelProgressManager(AsyncAssetLoad load);

    // The game's notification service, once it exists; it outlives this manager.
    void SetNotifications(IGameNotifications* notifications) { notifications_ = notifications; }

    int GetCurLevel() const { return summary_.CurLevel(); }
    int GetTotalPassed() const { return summary_.TotalPassed(); }
    int GetTotalStars() const { return summary_.TotalStars(); }
    // Only open levels (0 to total passed) can be chosen; anything else is refused and logged.
    bool SetCurLevel(int level);
    void NextLevel() { summary_.NextLevel(); }
    // A win of the current level, then the reminder.
    void LevelPassed(int stars);
    void LevelFailed() { summary_.LevelFailed(); }
    // The run of passes at the top level; 0 without one.
    int GetWinRow() const;
    int GetLastTries() const { return summary_.LastTries(); }

    // The stored count of a passed level; 0 for a level not passed (or negative).
    int GetStars(int level);
    // The stored counts of levels from to to - 1, over as many blocks as the range spans.
    int SumStars(int from, int to);
    LevelFragment& GetFragment(int level);

    // Levels 0 to 99 have a row each; from 100 on the rows 100 to 109 repeat. Null, with a
    // logged error, for a negative level, before the table has loaded, or past its end.
    const LevelInfoRow* GetLevelInfo(int level) const;

    std::int64_t GetLevelBaseCost() const { return levelBaseCost_; }

    // --- The stage window (levels 0 to 10, then 10 to 30, 30 to 50, ...) and the snapshot ---
    void TakeSnapshot();
    void ClearSnapshot();
    // The last level of the current window; also sets the window's size.
    int GetStageEnd();
    int GetStageSize() const { return stageSize_; }
    bool IsInStage(int level);
    float GetStageProgress(int stars) const;
    // The stars won in the window of the snapshot's standing, and the most it can hold.
    int GetStageStars();
    int GetStageMaxStars() const { return stageSize_ * 3; }
    int GetSnapshotTotalPassed() const;
    int GetSnapshotLevel() const { return snapshotLevel_; }
    int GetSnapshotStars() const { return snapshotStars_; }
    int GetSnapshotStageStars() const { return snapshotStageStars_; }

    // One reminder stands for the day after the first pass of a day; later passes that day keep
    // its time and refresh the level it names.
    void ScheduleChallengeNotification();

private:
    LevelFragment& OpenFragment(int level);

    std::map<int, std::unique_ptr<LevelFragment>> fragments_;
    LevelSummary summary_;
    engine::ObscuredLong levelBaseCost_{kLevelBaseCost};
    engine::ObscuredInt stageSize_{10};
    engine::ObscuredInt snapshotLevel_{-1};
    engine::ObscuredInt snapshotStars_{-1};
    engine::ObscuredInt snapshotTotalPassed_{-1};
    engine::ObscuredInt snapshotStageStars_{-1};
    IGameNotifications* notifications_ = nullptr;
};

}  // namespace quillo
