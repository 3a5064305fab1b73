#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/storage/Obscured.h"
#include "game/data/MessageFile.h"

namespace quillo {

// The best star counts of one block of 500 levels, in "Data/Level/LevelFragment_{block}.d".
class LevelFragment {
public:
    static constexpr int kLevels = 500;
    static constexpr std::string_view kFolder = "Data/Level";

    // "LevelFragment_{block}.d"
    static std::string FileName(int block);
    // The block a level lies in; a negative level counts as block 0.
    static int BlockOf(int level) { return level < 0 ? 0 : level / kLevels; }

    // Binds the block's file and reads it.
    void Open(int block);
    // A missing or unreadable file is replaced by 500 zeros at once.
    void Load();
    void Save();
    void ResetToDefault();

    // The count at level mod 500 := stars, saved. A negative level changes nothing.
    void SetStars(int level, int stars);
    // The count at level mod 500; 0 for a negative level.
    int GetStars(int level) const;
    // The counts at positions from to to - 1, the range taken within 0 to 500; 0 when from >= to.
    int SumStars(int from, int to) const;

    int Index() const { return index_; }
    int Start() const { return start_; }
    int End() const { return end_; }

private:
    std::unique_ptr<MessageFile> file_;
    engine::ObscuredInt index_;
    engine::ObscuredInt start_;
    engine::ObscuredInt end_;
    std::array<engine::ObscuredInt, kLevels> stars_{};
};

}  // namespace quillo
