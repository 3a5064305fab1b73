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

// A possible free reward of one free-coin level and its weight.
class FreeCoinRow final : public ConfigRecord {
public:
    static constexpr int kTypeId = 408810812;
    static constexpr std::string_view kAssetName = "lumora_tbfreecoin";

    static ReadResult<FreeCoinRow> Deserialize(ByteBuf& buf);
    int GetTypeId() const override { return kTypeId; }
    std::string ToString() const override;

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }
    FreeCoinLevel level() const { return level_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &FreeCoinRow::id_),
                          Field("rewardItem", &FreeCoinRow::rewardItem_),
                          Field("level", &FreeCoinRow::level_)};
    }

private:
    friend class RecordSchema;
    FreeCoinRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
    FreeCoinLevel level_{};
};

inline ReadResult<FreeCoinRow> FreeCoinRow::Deserialize(ByteBuf& buf) {
    return RecordSchema::Read<FreeCoinRow>(buf);
}
inline std::string FreeCoinRow::ToString() const {
    return RecordSchema::Text(*this);
}

}  // namespace quillo
