/*
 * Describes a row of the lucky-wheel asset as an id, an embedded reward and a tier, read by
 * RecordSchema in the order of Fields().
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

// The prize of one lucky-wheel wedge and its tier.
class LuckyWheelRow final : public TableRecord<LuckyWheelRow> {
public:
    static constexpr int kTypeId = -1213102158;
    static constexpr std::string_view kAssetName = "lumora_tbluckywheel";

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    RewardLevel Level() const { return Level_; }

    static constexpr auto Fields() {
        // The id's lower bound of 1 limits authored data; the reader would still take a stored 0.
        return std::tuple{Field("id", &LuckyWheelRow::id_, FieldRange{1}),
                          Field("rewardItem", &LuckyWheelRow::rewardItem_),
                          Field("Level", &LuckyWheelRow::Level_)};
    }

private:
    friend class RecordSchema;
    LuckyWheelRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    // Zero names no tier, so this start value stands for "not read yet".
    RewardLevel Level_{};
};

}  // namespace quillo
