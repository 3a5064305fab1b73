/*
 * Maps a table to its pack id; match tables ignore the exponent and other modes ignore the pack
 * level.
 */
#include "game/lobby/TablePack.h"

namespace quillo {
namespace {

constexpr std::int32_t kBronzePack = 9001;
constexpr std::int32_t kSilverPack = 9002;
constexpr std::int32_t kGoldPack = 9004;

}  // namespace

std::int32_t PackForTable(GameMode mode, PackLevel packLevel, int winningsExponent) {
    if (mode == GameMode::Match) {
        if (packLevel == PackLevel::Two) return kSilverPack;
        if (packLevel == PackLevel::Four) return kGoldPack;
        // Bronze is the fallback for every pack level besides Two and Four.
        return kBronzePack;
    }
    if (winningsExponent == 1) return kSilverPack;
    if (winningsExponent == 2) return kGoldPack;
    return kBronzePack;
}

}  // namespace quillo
