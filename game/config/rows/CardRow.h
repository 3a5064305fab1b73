#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// One collectable card.
class CardRow final : public TableRecord<CardRow> {
public:
    static constexpr int kTypeId = 2039035055;
    static constexpr std::string_view kAssetName = "lumora_tbcard";

    std::int32_t id() const { return id_; }
    std::int32_t setId() const { return setId_; }
    const std::string& imageName() const { return imageName_; }
    const std::string& cardName() const { return cardName_; }
    std::int32_t crownLevel() const { return crownLevel_; }
    std::int32_t subCrownLevel() const { return subCrownLevel_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &CardRow::id_),
                          Field("setId", &CardRow::setId_),
                          Field("imageName", &CardRow::imageName_),
                          Field("cardName", &CardRow::cardName_),
                          Field("crownLevel", &CardRow::crownLevel_, FieldRange{0}),
                          Field("subCrownLevel", &CardRow::subCrownLevel_, FieldRange{0})};
    }

private:
    friend class RecordSchema;
    CardRow() = default;

    std::int32_t id_ = 0;
    std::int32_t setId_ = 0;
    std::string imageName_;
    std::string cardName_;
    std::int32_t crownLevel_ = 0;
    std::int32_t subCrownLevel_ = 0;
};

}  // namespace quillo
