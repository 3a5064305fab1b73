/*
 * Describes a match room by its stake, fee, level and pack level, with Fields() fixing the order
 * in which RecordSchema reads them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One match room.
class EntranceRow final : public TableRecord<EntranceRow> {
public:
    static constexpr int kTypeId = -146711339;
    static constexpr std::string_view kAssetName = "lumora_tbentrance";

    std::int32_t id() const { return id_; }
    // Stake per point.
    std::int64_t cost() const { return cost_; }
    // House fee in percent.
    float feeRate() const { return feeRate_; }
    std::int32_t level() const { return level_; }
    PackLevel packLevel() const { return packLevel_; }

    static constexpr auto Fields() {
        // The fee is a percentage, so 5 means five percent and 0.05 a twentieth of one percent.
        // The 0 to 100 bounds are whole numbers, though the field itself may hold a fraction.
        return std::tuple{
            Field("id", &EntranceRow::id_), Field("cost", &EntranceRow::cost_, FieldRange{1}),
            Field("feeRate", &EntranceRow::feeRate_, FieldRange{0, 100}),
            Field("level", &EntranceRow::level_), Field("packLevel", &EntranceRow::packLevel_)};
    }

private:
    friend class RecordSchema;
    EntranceRow() = default;

    std::int32_t id_ = 0;
    std::int64_t cost_ = 0;
    float feeRate_ = 0;
    std::int32_t level_ = 0;
    // The zero start value matches no PackLevel member; reading replaces it.
    PackLevel packLevel_{};
};

}  // namespace quillo
