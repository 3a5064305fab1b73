/*
 * Describes one progress-chest entry as an id followed directly by an embedded reward, with no
 * tier or level field after it.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/RewardItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// A possible progress-chest reward and its weight.
class ProgressChestRow final : public TableRecord<ProgressChestRow> {
public:
    static constexpr int kTypeId = 1698837013;
    static constexpr std::string_view kAssetName = "lumora_tbprogresschest";

    std::int32_t id() const { return id_; }
    const RewardItem& rewardItem() const { return rewardItem_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &ProgressChestRow::id_),
                          Field("rewardItem", &ProgressChestRow::rewardItem_)};
    }

private:
    friend class RecordSchema;
    // Private so that outside code cannot make a blank row directly; RecordSchema reaches it as a
    // friend.
    ProgressChestRow() = default;

    std::int32_t id_ = 0;
    RewardItem rewardItem_;
};

}  // namespace quillo
