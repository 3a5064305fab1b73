#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/storage/Obscured.h"
#include "game/data/LevelFragment.h"
#include "game/data/MessageFile.h"

namespace quillo {

// Where the player stands on the level ladder, in "Data/LevelSummary.d". Levels count from 0;
// levels 0 to total passed are open.
class LevelSummary {
public:
    static constexpr std::string_view kPath = "Data/LevelSummary.d";

    // The fragment that holds a level's stars, opened on first use.
    using FragmentOf = std::function<LevelFragment&(int level)>;

    explicit LevelSummary(FragmentOf fragmentOf) : fragmentOf_(std::move(fragmentOf)) {}

    void Open();
    // A missing or unreadable file is replaced by the defaults at once.
    void Load();
    void Save();
    void ResetToDefault();

    // Records a win of the current level: a new level passed at the top, or a better result on
    // a level passed before. Saved.
    void LevelPassed(int stars);
    // A failed try at the top level ends the run of passes. Saved.
    void LevelFailed();
    // Saved.
    void SetCurrentLevel(int level);
    // In memory only: the win dialog starts the next level at once.
    void NextLevel();

    int CurLevel() const { return curLevel_; }
    int TotalPassed() const { return totalPassed_; }
    int TotalStars() const { return totalStars_; }
    int TopTries() const { return topTries_; }
    // The total passed when the current run of passes at the top began; -1 without a run.
    int WinRowStart() const { return winRowStart_; }
    // The top tries of the level just passed at the top; never saved.
    int LastTries() const { return lastTries_; }

private:
    FragmentOf fragmentOf_;
    std::unique_ptr<MessageFile> file_;
    engine::ObscuredInt curLevel_;
    engine::ObscuredInt totalPassed_;
    engine::ObscuredInt totalStars_;
    engine::ObscuredInt topTries_;
    engine::ObscuredInt winRowStart_{-1};
    engine::ObscuredInt lastTries_;
};

}  // namespace quillo
