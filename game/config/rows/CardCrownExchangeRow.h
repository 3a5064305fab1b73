#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/GoodsItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One crown exchange offer.
class CardCrownExchangeRow final : public TableRecord<CardCrownExchangeRow> {
public:
    static constexpr int kTypeId = -1489554549;
    static constexpr std::string_view kAssetName = "lumora_tbcardcrownexchange";

    std::int32_t id() const { return id_; }
    std::int32_t costCrowns() const { return costCrowns_; }
    const GoodsItem& goods() const { return goods_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &CardCrownExchangeRow::id_),
                          Field("costCrowns", &CardCrownExchangeRow::costCrowns_, FieldRange{1}),
                          Field("goods", &CardCrownExchangeRow::goods_)};
    }

private:
    friend class RecordSchema;
    CardCrownExchangeRow() = default;

    std::int32_t id_ = 0;
    std::int32_t costCrowns_ = 0;
    GoodsItem goods_;
};

}  // namespace quillo
