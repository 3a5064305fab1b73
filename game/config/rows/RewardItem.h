#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/config/rows/GoodsItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// Goods with a weight for draws among several rows: a row's chance is its weight over the sum of
// the weights drawn from.
class RewardItem final : public TableRecord<RewardItem> {
public:
    static constexpr int kTypeId = 779343169;

    const GoodsItem& goodsItem() const { return goodsItem_; }
    std::int32_t weight() const { return weight_; }

    static constexpr auto Fields() {
        return std::tuple{Field("goodsItem", &RewardItem::goodsItem_),
                          Field("weight", &RewardItem::weight_, FieldRange{0})};
    }

    RewardItem() = default;
    RewardItem(GoodsItem goodsItem, std::int32_t weight)
        : goodsItem_(std::move(goodsItem)), weight_(weight) {}

private:
    friend class RecordSchema;

    GoodsItem goodsItem_;
    std::int32_t weight_ = 0;
};

}  // namespace quillo
