/*
 * Holds one store product as read-only data: the strings and price that describe it and the list
 * of goods it grants. RecordSchema, a friend, works from Fields() when the inherited Deserialize
 * or ToString is called, so a new member has to be added there as well.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/config/rows/ConfigEnums.h"
#include "game/config/rows/GoodsItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One store product and the goods it grants.
class ShopRow final : public TableRecord<ShopRow> {
public:
    static constexpr int kTypeId = 2039518357;
    static constexpr std::string_view kAssetName = "lumora_tbshop";

    std::int32_t id() const { return id_; }
    const std::string& iapid() const { return iapid_; }
    const std::string& imageName() const { return imageName_; }
    const std::string& name() const { return name_; }
    // Refers into the row itself; a caller that outlives the row must copy the list.
    const std::vector<GoodsItem>& goodsItems() const { return goodsItems_; }
    ProductType productType() const { return productType_; }
    float price() const { return price_; }

    static constexpr auto Fields() {
        // Only price carries a range, a lower bound of 0. The other fields are declared without
        // one, so code that uses them cannot rely on a bound from here.
        return std::tuple{Field("id", &ShopRow::id_),
                          Field("iapid", &ShopRow::iapid_),
                          Field("imageName", &ShopRow::imageName_),
                          Field("name", &ShopRow::name_),
                          Field("goodsItems", &ShopRow::goodsItems_),
                          Field("productType", &ShopRow::productType_),
                          Field("price", &ShopRow::price_, FieldRange{0})};
    }

private:
    friend class RecordSchema;
    ShopRow() = default;

    std::int32_t id_ = 0;
    std::string iapid_;
    std::string imageName_;
    std::string name_;
    std::vector<GoodsItem> goodsItems_;
    ProductType productType_{};
    float price_ = 0;
};

}  // namespace quillo
