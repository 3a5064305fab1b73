#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/config/rows/GoodsItem.h"
#include "game/config/rows/TableRecord.h"

namespace quillo {

// One card set and its completion prizes.
class CardSetRow final : public TableRecord<CardSetRow> {
public:
    static constexpr int kTypeId = 1170939187;
    static constexpr std::string_view kAssetName = "lumora_tbcardset";

    std::int32_t id() const { return id_; }
    const std::string& setName() const { return setName_; }
    const std::string& imageName() const { return imageName_; }
    const std::string& matName() const { return matName_; }
    const std::vector<GoodsItem>& prizes() const { return prizes_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &CardSetRow::id_), Field("setName", &CardSetRow::setName_),
                          Field("imageName", &CardSetRow::imageName_),
                          Field("matName", &CardSetRow::matName_),
                          Field("prizes", &CardSetRow::prizes_)};
    }

private:
    friend class RecordSchema;
    CardSetRow() = default;

    std::int32_t id_ = 0;
    std::string setName_;
    std::string imageName_;
    std::string matName_;
    std::vector<GoodsItem> prizes_;
};

}  // namespace quillo
