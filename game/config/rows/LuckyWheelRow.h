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

// The prize of one lucky-wheel wedge and its tier.
class LuckyWheelRow final : public ConfigRecord {
public:
    static constexpr int kTypeId = -1213102158;
    static constexpr std::string_view kAssetName = "lumora_tbluckywheel";

    static ReadResult<LuckyWheelRow> Deserialize(ByteBuf& buf);
    int GetTypeId() const override { return kTypeId; }
    std::string ToString() const override;

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    RewardLevel Level() const { return Level_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LuckyWheelRow::id_, FieldRange{1}),
                          Field("rewardItem", &LuckyWheelRow::rewardItem_),
                          Field("Level", &LuckyWheelRow::Level_)};
    }

private:
    friend class RecordSchema;
    LuckyWheelRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    RewardLevel Level_{};
};

inline ReadResult<LuckyWheelRow> LuckyWheelRow::Deserialize(ByteBuf& buf) {
    return RecordSchema::Read<LuckyWheelRow>(buf);
}
inline std::string LuckyWheelRow::ToString() const {
    return RecordSchema::Text(*this);
}

}  // namespace quillo
