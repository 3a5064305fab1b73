/*
 * Holds the player's overall standing and applies the rules for passing and failing a level. A
 * pass writes the stars to the level's fragment first and then saves the summary. Only the top
 * level, where curLevel_ equals totalPassed_, moves the total, the tries and the winning run; a
 * replay can only improve stars. Open must precede Load and Save.
 */
#include "game/data/LevelSummary.h"

#include <algorithm>
#include <cstdint>

#include "engine/BuildSecrets.h"
#include "engine/core/Log.h"
#include "game/data/schemas/LevelData.pb.h"

namespace quillo {

void LevelSummary::Open() {
    file_ = std::make_unique<MessageFile>(kPath, engine::BuildSecrets::SummaryPassword);
}

void LevelSummary::Load() {
    Lumora::Proto::PLevelSummary stored;
    if (file_->Read(stored, "levels passed reset to 0") != MessageFile::ReadOutcome::Ok) {
        ResetToDefault();
        return;
    }
    // Negative levels would point outside every fragment; nothing of ours writes them.
    if (stored.cur_level() < 0 || stored.total_passed() < 0)
        engine::LogError("{} holds a negative level; taken as 0", kPath);
    curLevel_ = std::max(0, stored.cur_level());
    totalPassed_ = std::max(0, stored.total_passed());
    totalStars_ = stored.total_stars();
    topTries_ = stored.top_tries();
    winRowStart_ = stored.win_row_start();
}

void LevelSummary::Save() {
    Lumora::Proto::PLevelSummary stored;
    stored.set_cur_level(curLevel_);
    stored.set_total_passed(totalPassed_);
    stored.set_total_stars(totalStars_);
    stored.set_top_tries(topTries_);
    stored.set_win_row_start(winRowStart_);
    file_->Write(stored);
}

void LevelSummary::ResetToDefault() {
    curLevel_ = 0;
    totalPassed_ = 0;
    totalStars_ = 0;
    topTries_ = 0;
    winRowStart_ = -1;
    Save();
}

void LevelSummary::LevelPassed(int stars) {
    const int level = curLevel_;
    LevelFragment& fragment = fragmentOf_(level);
    if (level == totalPassed_) {
        // Set before the total goes up, so the first pass of a run already counts as 1.
        if (winRowStart_ == -1) winRowStart_ = totalPassed_.Get();
        fragment.SetStars(level, stars);
        ++totalPassed_;
        // Keeps the failures before this pass: two failures and a win leave 2 here and 0 in
        // topTries_. Save does not store it.
        lastTries_ = topTries_.Get();
        topTries_ = 0;
        totalStars_ += stars;
    } else if (const int before = fragment.GetStars(level); before < stars) {
        // Only the gain is added: improving from 1 star to 3 raises the total by 2.
        fragment.SetStars(level, stars);
        // Widened: a count from a damaged file can lie anywhere below.
        totalStars_ += static_cast<int>(std::int64_t{stars} - before);
    }
    Save();
}

void LevelSummary::LevelFailed() {
    // Failing a replayed level neither counts as a try nor ends the run.
    if (curLevel_ == totalPassed_) {
        ++topTries_;
        winRowStart_ = -1;
    }
    Save();
}

void LevelSummary::SetCurrentLevel(int level) {
    curLevel_ = level;
    Save();
}

void LevelSummary::NextLevel() {
    // Changes memory only; the next Save stores it. After level 4 is first passed, both numbers
    // stand at 5, so the next win is again a first pass.
    ++curLevel_;
}

}  // namespace quillo
