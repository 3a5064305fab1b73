#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/ConfigRecord.h"
#include "game/config/rows/RecordSchema.h"
#include "game/config/rows/RewardItem.h"

namespace quillo {

// The prize of one daily-bonus card and its tier.
class DailyBonusRow final : public ConfigRecord {
public:
    static constexpr int kTypeId = 588644325;
    static constexpr std::string_view kAssetName = "lumora_tbdailybonus";

    static ReadResult<DailyBonusRow> Deserialize(ByteBuf& buf);
    int GetTypeId() const override { return kTypeId; }
    std::string ToString() const override;

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    RewardLevel Level() const { return Level_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &DailyBonusRow::id_, FieldRange{1}),
                          Field("rewardItem", &DailyBonusRow::rewardItem_),
                          Field("Level", &DailyBonusRow::Level_)};
    }

private:
    friend class RecordSchema;
    DailyBonusRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    RewardLevel Level_{};
};

inline ReadResult<DailyBonusRow> DailyBonusRow::Deserialize(ByteBuf& buf) {
    return RecordSchema::Read<DailyBonusRow>(buf);
}
inline std::string DailyBonusRow::ToString() const {
    return RecordSchema::Text(*this);
}

}  // namespace quillo
