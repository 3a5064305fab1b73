/*
 * Pairs a goods id with an amount for use inside other records; it has no asset name because it is
 * not a table of its own.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// Goods and an amount, embedded in rows.
class GoodsItem final : public TableRecord<GoodsItem> {
public:
    static constexpr int kTypeId = 1641962826;

    std::int32_t goodsId() const { return goodsId_; }
    std::int64_t num() const { return num_; }

    static constexpr auto Fields() {
        return std::tuple{Field("goodsId", &GoodsItem::goodsId_, FieldRange{1, 99999}),
                          Field("num", &GoodsItem::num_, FieldRange{0})};
    }

    GoodsItem() = default;
    // Stores both values as given; the ranges in Fields() are not applied here. The default
    // constructor leaves goodsId at 0, below the authored minimum of 1.
    GoodsItem(std::int32_t goodsId, std::int64_t num) : goodsId_(goodsId), num_(num) {}

private:
    friend class RecordSchema;

    std::int32_t goodsId_ = 0;
    std::int64_t num_ = 0;
};

}  // namespace quillo
