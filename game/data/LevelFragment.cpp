/*
 * Keeps the star counts of one block of levels in memory and mirrors them to the block's own file.
 * Open has to come first, since it creates the file object that Load and Save use. SetStars writes
 * the whole block at once, and a failed read goes through ResetToDefault, which writes a file of
 * zeros.
 */
#include "game/data/LevelFragment.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/BuildSecrets.h"
#include "game/data/schemas/LevelData.pb.h"

namespace quillo {

std::string LevelFragment::FileName(int block) {
    return "LevelFragment_" + std::to_string(block) + ".d";
}

void LevelFragment::Open(int block) {
    index_ = block;
    // The range is half-open: block 2 has start 1000 and end 1500, so its last level is 1499.
    start_ = kLevels * block;
    // The last block ends with the levels an int can count.
    end_ = static_cast<int>(std::min<std::int64_t>(std::int64_t{kLevels} * block + kLevels,
                                                   std::numeric_limits<int>::max()));
    file_ = std::make_unique<MessageFile>(std::string(kFolder) + "/" + FileName(block),
                                          engine::BuildSecrets::FragmentPassword);
    Load();
}

void LevelFragment::Load() {
    Lumora::Proto::PLevelFragment stored;
    // The message counts levels from 1, so block 0 reads as levels 1 to 500.
    const std::string reset = "stars of levels " + std::to_string(start_ + 1) + " to " +
                              std::to_string(end_) + " reset to 0";
    if (file_->Read(stored, reset) != MessageFile::ReadOutcome::Ok) {
        ResetToDefault();
        return;
    }
    start_ = stored.start();
    end_ = stored.end();
    stars_.fill(0);
    // Widened so that a damaged start and end cannot overflow. The smaller of range and list
    // length counts: a range of 500 with 120 stored counts fills 120 positions and leaves the rest
    // 0, and a negative range fills none.
    const std::int64_t span = std::int64_t{stored.end()} - stored.start();
    const auto count = static_cast<int>(std::clamp<std::int64_t>(
        std::min<std::int64_t>(span, stored.level_stars_size()), 0, kLevels));
    for (int i = 0; i < count; ++i) stars_[i] = stored.level_stars(i);
}

void LevelFragment::Save() {
    Lumora::Proto::PLevelFragment stored;
    stored.set_index(index_);
    stored.set_start(start_);
    stored.set_end(end_);
    for (const auto& stars : stars_) stored.add_level_stars(stars);
    file_->Write(stored);
}

void LevelFragment::ResetToDefault() {
    stars_.fill(0);
    Save();
}

void LevelFragment::SetStars(int level, int stars) {
    if (level < 0) return;
    // Only the position is taken from the level, so the caller must pick the right block: level
    // 1203 lands on position 203 in whichever block is open.
    stars_[level % kLevels] = stars;
    Save();
}

int LevelFragment::GetStars(int level) const {
    return level < 0 ? 0 : stars_[level % kLevels].Get();
}

int LevelFragment::SumStars(int from, int to) const {
    from = std::clamp(from, 0, kLevels);
    to = std::clamp(to, 0, kLevels);
    // Counts from a damaged file can be anything; their sum must not overflow.
    std::int64_t sum = 0;
    for (int i = from; i < to; ++i) sum += stars_[i];
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

}  // namespace quillo
