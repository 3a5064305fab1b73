#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// One card pack; its id is its goods id.
class CardPackRow final : public TableRecord<CardPackRow> {
public:
    static constexpr int kTypeId = 1939282792;
    static constexpr std::string_view kAssetName = "lumora_tbcardpack";

    std::int32_t id() const { return id_; }
    std::int32_t crownLevel() const { return crownLevel_; }
    std::int32_t cardNumMin() const { return cardNumMin_; }
    std::int32_t cardNumMax() const { return cardNumMax_; }
    bool newFlag() const { return newFlag_; }
    // Relative weight of each card sub-level for the pack's other cards.
    const std::map<std::int32_t, std::int32_t>& cardRate() const { return cardRate_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &CardPackRow::id_, FieldRange{9000, 9200}),
                          Field("crownLevel", &CardPackRow::crownLevel_, FieldRange{0}),
                          Field("cardNumMin", &CardPackRow::cardNumMin_, FieldRange{1, 12}),
                          Field("cardNumMax", &CardPackRow::cardNumMax_, FieldRange{1, 12}),
                          Field("newFlag", &CardPackRow::newFlag_),
                          Field("cardRate", &CardPackRow::cardRate_)};
    }

private:
    friend class RecordSchema;
    CardPackRow() = default;

    std::int32_t id_ = 0;
    std::int32_t crownLevel_ = 0;
    std::int32_t cardNumMin_ = 0;
    std::int32_t cardNumMax_ = 0;
    bool newFlag_ = false;
    std::map<std::int32_t, std::int32_t> cardRate_;
};

}  // namespace quillo
