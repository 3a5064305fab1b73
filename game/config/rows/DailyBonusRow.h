/*
 * Describes a row of the daily-bonus asset as an id, an embedded reward and a tier, and gives
 * RecordSchema their file order through Fields().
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

// The prize of one daily-bonus card and its tier.
class DailyBonusRow final : public TableRecord<DailyBonusRow> {
public:
    static constexpr int kTypeId = 588644325;
    static constexpr std::string_view kAssetName = "lumora_tbdailybonus";

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    RewardLevel Level() const { return Level_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &DailyBonusRow::id_, FieldRange{1}),
                          Field("rewardItem", &DailyBonusRow::rewardItem_),
                          Field("Level", &DailyBonusRow::Level_)};
    }

private:
    // RecordSchema creates the blank row it then fills, which needs access to the private
    // constructor.
    friend class RecordSchema;
    DailyBonusRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    // Starts at 0, which is no RewardLevel member, so a blank row shows its tier as "0".
    RewardLevel Level_{};
};

}  // namespace quillo
