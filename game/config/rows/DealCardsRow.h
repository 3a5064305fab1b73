/*
 * Describes the deal settings that apply while the coin pool lies in one range. The human's hand
 * and the robots' hands have separate hole lists and joker probabilities, and hole reuse is set
 * for the human alone. RecordSchema fills the row by walking Fields(), and the getters then give
 * read-only access.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// Hand settings of the deal generator for one coin-pool range [minCoin, maxCoin).
class DealCardsRow final : public TableRecord<DealCardsRow> {
public:
    static constexpr int kTypeId = -1128574952;
    static constexpr std::string_view kAssetName = "lumora_tbdealcards";

    std::int32_t id() const { return id_; }
    // The lower bound belongs to the range and the upper one does not: with ranges 0 to 1000 and
    // 1000 to 5000, a pool of exactly 1000 falls in the second.
    std::int64_t minCoin() const { return minCoin_; }
    std::int64_t maxCoin() const { return maxCoin_; }
    // Candidate hole counts of the human's hand, one drawn uniformly.
    const std::vector<std::int32_t>& player0Holes() const { return player0Holes_; }
    std::int32_t player0JokerProbability() const { return player0JokerProbability_; }
    std::int32_t player0HoleReuseProbability() const { return player0HoleReuseProbability_; }
    std::int32_t player0HoleReuseCountRatio() const { return player0HoleReuseCountRatio_; }
    const std::vector<std::int32_t>& robotHoles() const { return robotHoles_; }
    std::int32_t robotJokerProbability() const { return robotJokerProbability_; }

    static constexpr auto Fields() {
        // The order here is the byte order of the file. Several neighbours are 32-bit integers, so
        // swapping two of them, such as the two probabilities after player0Holes, would still
        // compile and read each value into the other's field.
        return std::tuple{Field("id", &DealCardsRow::id_),
                          Field("minCoin", &DealCardsRow::minCoin_),
                          Field("maxCoin", &DealCardsRow::maxCoin_),
                          Field("player0Holes", &DealCardsRow::player0Holes_, FieldRange{0, 13}),
                          Field("player0JokerProbability", &DealCardsRow::player0JokerProbability_,
                                FieldRange{0, 100}),
                          Field("player0HoleReuseProbability",
                                &DealCardsRow::player0HoleReuseProbability_, FieldRange{0, 100}),
                          Field("player0HoleReuseCountRatio",
                                &DealCardsRow::player0HoleReuseCountRatio_, FieldRange{0, 100}),
                          Field("robotHoles", &DealCardsRow::robotHoles_, FieldRange{0, 13}),
                          Field("robotJokerProbability", &DealCardsRow::robotJokerProbability_,
                                FieldRange{0, 100})};
    }

private:
    friend class RecordSchema;
    DealCardsRow() = default;

    std::int32_t id_ = 0;
    // The coin bounds are 64-bit and go through ReadLong, while the 32-bit fields go through
    // ReadUint, so changing a field's type also changes the bytes expected.
    std::int64_t minCoin_ = 0;
    std::int64_t maxCoin_ = 0;
    std::vector<std::int32_t> player0Holes_;
    std::int32_t player0JokerProbability_ = 0;
    std::int32_t player0HoleReuseProbability_ = 0;
    std::int32_t player0HoleReuseCountRatio_ = 0;
    std::vector<std::int32_t> robotHoles_;
    std::int32_t robotJokerProbability_ = 0;
};

}  // namespace quillo
