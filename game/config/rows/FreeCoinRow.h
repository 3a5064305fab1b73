/*
 * Describes one free-coin reward entry, tagged with the level it belongs to, in the field order
 * RecordSchema follows.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/RewardItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// A possible free reward of one free-coin level and its weight.
class FreeCoinRow final : public TableRecord<FreeCoinRow> {
public:
    static constexpr int kTypeId = 408810812;
    static constexpr std::string_view kAssetName = "lumora_tbfreecoin";

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    FreeCoinLevel level() const { return level_; }

    static constexpr auto Fields() {
        // The embedded reward sits between the id and the level in the byte stream, so a change to
        // RewardItem's own field list also moves where level is read.
        return std::tuple{Field("id", &FreeCoinRow::id_),
                          Field("rewardItem", &FreeCoinRow::rewardItem_),
                          Field("level", &FreeCoinRow::level_)};
    }

private:
    friend class RecordSchema;
    FreeCoinRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    // Zero is below Level1, so an unfilled row belongs to no named level.
    FreeCoinLevel level_{};
};

}  // namespace quillo
