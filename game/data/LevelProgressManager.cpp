/*
 * Ties the saved level standing to the level-info table, the stage window and the reminder.
 * LevelSummary decides what a pass or failure changes and reaches star counts through a callback
 * into GetFragment, which opens blocks on demand and keeps them in fragments_. The stage methods
 * work from the snapshot's total while one is held, otherwise from the live total. GetStageEnd
 * also sets stageSize_, so it has to run before that size is used.
 */
#include "game/data/LevelProgressManager.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "game/config/TableAssetLoad.h"
#include "game/data/LocalCalendar.h"
#include "game/data/UserCacheData.h"

namespace quillo {
namespace {

constexpr int kRowsBeforeRepeat = 100;
constexpr int kRepeatedRows = 10;

// Holding a pointer instead of the object itself lets ResetInstance destroy the manager and
// Instance build a new one.
std::unique_ptr<LevelProgressManager>& Slot() {
    static std::unique_ptr<LevelProgressManager> instance;
    return instance;
}

std::string ChallengeBody(std::int64_t level) {
    // Each suit sign is followed by the emoji variation selector.
    return "\u2660\uFE0F\u2665\uFE0F\u2663\uFE0F\u2666\uFE0F"
           "Continue to Challenge Level " +
           std::to_string(level) + "!";
}

}  // namespace

LevelProgressManager& LevelProgressManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<LevelProgressManager>(&LoadTableAssetAsync);
    return *Slot();
}

void LevelProgressManager::ResetInstance() {
    Slot().reset();
}

// The order matters: Load needs the file that Open creates, and the current level is known only
// after Load. The callback captures this and is merely stored here.
LevelProgressManager::LevelProgressManager(AsyncAssetLoad load)
    : TableLaunchModule(std::move(load)),
      summary_([this](int level) -> LevelFragment& { return GetFragment(level); }) {
    summary_.Open();
    summary_.Load();
    OpenFragment(summary_.CurLevel());
}

bool LevelProgressManager::SetCurLevel(int level) {
    // A level equal to the total passed is allowed, as it is the first one not yet won: with 7
    // passed, levels 0 to 7 can be chosen.
    if (level < 0 || level > summary_.TotalPassed()) {
        engine::LogError("Level {} is not open (levels 0 to {} are); the current level stays {}",
                         level, summary_.TotalPassed(), summary_.CurLevel());
        return false;
    }
    summary_.SetCurrentLevel(level);
    return true;
}

void LevelProgressManager::LevelPassed(int stars) {
    // The summary goes first, because the reminder's text names the level after the new total.
    summary_.LevelPassed(stars);
    ScheduleChallengeNotification();
}

int LevelProgressManager::GetWinRow() const {
    // The run is not counted separately but derived: started at total 7 and now at 10, it is 3
    // passes long.
    const int start = summary_.WinRowStart();
    if (start == -1) return 0;
    // The start comes from the file; a damaged one must not overflow the difference.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{summary_.TotalPassed()} - start,
                                                     std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

int LevelProgressManager::GetStars(int level) {
    // Returning early also keeps a query about an unpassed level from opening its block, which
    // would create a file of zeros if none existed.
    if (level < 0 || level >= summary_.TotalPassed()) return 0;
    return GetFragment(level).GetStars(level);
}

int LevelProgressManager::SumStars(int from, int to) {
    from = std::max(from, 0);
    std::int64_t sum = 0;  // the blocks' sums, each as large as an int can be
    // One block per turn: for levels 480 to 509 (from 480, to 510) the first turn adds positions
    // 480 to 499 of block 0, the second positions 0 to 9 of block 1.
    while (from < to) {
        const int blockStart = LevelFragment::BlockOf(from) * LevelFragment::kLevels;
        const int until = static_cast<int>(
            std::min<std::int64_t>(to, std::int64_t{blockStart} + LevelFragment::kLevels));
        sum += GetFragment(from).SumStars(from - blockStart, until - blockStart);
        from = until;
    }
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

LevelFragment& LevelProgressManager::GetFragment(int level) {
    const auto it = fragments_.find(LevelFragment::BlockOf(level));
    return it != fragments_.end() ? *it->second : OpenFragment(level);
}

LevelFragment& LevelProgressManager::OpenFragment(int level) {
    const int block = LevelFragment::BlockOf(level);
    auto fragment = std::make_unique<LevelFragment>();
    fragment->Open(block);
    // The map holds pointers, so references to blocks already open stay valid when another is
    // added. Opening the same block again would destroy the earlier object.
    return *(fragments_[block] = std::move(fragment));
}

const LevelInfoRow* LevelProgressManager::GetLevelInfo(int level) const {
    if (level < 0) {
        engine::LogError("There is no level {}", level);
        return nullptr;
    }
    // Levels 100 and 110 both give row 100, and level 237 gives 100 + 137 % 10 = 107.
    const int position = level < kRowsBeforeRepeat
                             ? level
                             : kRowsBeforeRepeat + (level - kRowsBeforeRepeat) % kRepeatedRows;
    const auto& table = GetTable();
    if (!table || position >= static_cast<int>(table->DataList().size())) {
        engine::LogError("The level-info table has no row {} for level {}", position, level);
        return nullptr;
    }
    return &table->DataList()[position];
}

// --- Stage window and snapshot -------------------------------------------------------------

void LevelProgressManager::TakeSnapshot() {
    const int level = summary_.CurLevel();
    snapshotLevel_ = level;
    snapshotStars_ = GetStars(level);
    // Must be set before GetStageEnd, which reads the snapshot's total and would otherwise use
    // that of an earlier snapshot.
    snapshotTotalPassed_ = summary_.TotalPassed();
    const int end = GetStageEnd();
    snapshotStageStars_ = SumStars(end - stageSize_, end);
}

void LevelProgressManager::ClearSnapshot() {
    snapshotLevel_ = -1;
    snapshotStars_ = -1;
    snapshotTotalPassed_ = -1;
}

int LevelProgressManager::GetStageEnd() {
    const int passed = GetSnapshotTotalPassed();
    if (passed < 10) {
        stageSize_ = 10;
        return 10;
    }
    // Integer division picks the window: 10 to 29 passed end at 30, and 30 to 49 passed end at 50.
    stageSize_ = 20;
    // A total from a damaged file may lie in the last window an int can count.
    return static_cast<int>(std::min<std::int64_t>(30 + std::int64_t{20} * ((passed - 10) / 20),
                                                   std::numeric_limits<int>::max()));
}

bool LevelProgressManager::IsInStage(int level) {
    const int end = GetStageEnd();
    return end - stageSize_ <= level && level <= end;
}

float LevelProgressManager::GetStageProgress(int stars) const {
    // Three stars per level are the most a window can hold, so 45 stars in a window of 20 levels
    // give 45 / 60 = 0.75. The size is the one GetStageEnd set last.
    return static_cast<float>(stars) / static_cast<float>(stageSize_ * 3);
}

int LevelProgressManager::GetStageStars() {
    // Called before stageSize_ is read, since the call may change it.
    const int end = GetStageEnd();
    return SumStars(end - stageSize_, end);
}

int LevelProgressManager::GetSnapshotTotalPassed() const {
    return snapshotTotalPassed_ != -1 ? snapshotTotalPassed_.Get() : summary_.TotalPassed();
}

// --- Level-challenge reminder --------------------------------------------------------------

void LevelProgressManager::ScheduleChallengeNotification() {
    if (!notifications_ || !notifications_->Initialized()) return;
    using namespace std::chrono;
    UserCacheData& cache = UserCacheData::Instance();
    std::int64_t fireTime = cache.GetChallengeNotificationTime();
    // A stored time that falls on tomorrow means today's reminder is already set. A first pass on
    // Monday at 18:00 sets Tuesday 18:00; another at 21:00 cancels that notification and sends it
    // again for the same time with the new level.
    if (LocalCalendar::LocalDate(fireTime) == LocalCalendar::Today() + days(1)) {
        if (const std::int32_t id = cache.GetChallengeNotificationId(); id != -1)
            notifications_->CancelNotification(id);
    } else {
        const auto now = LocalCalendar::Wall().LocalNow();
        fireTime = engine::PackedTime::Pack(
            engine::LocalTime{duration_cast<engine::Ticks>(now.time_since_epoch())} + days(1),
            LocalCalendar::OffsetAt());
    }
    cache.SetChallengeNotificationTime(fireTime);
    // Levels count from 0 inside, so the next one is shown as total + 1, widened in case the total
    // is the largest int.
    const std::int32_t id = notifications_->SendNotification(
        kChallengeTitle, ChallengeBody(std::int64_t{summary_.TotalPassed()} + 1),
        floor<seconds>(LocalCalendar::ToLocal(fireTime)), std::nullopt, true);
    // Stored even when it is -1, which tells the next call that there is nothing to cancel.
    cache.SetChallengeNotificationId(id);
}

}  // namespace quillo
