#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// The multipliers of the win dialog's multiplier bar; the bar uses the first five.
class MultipleRow final : public TableRecord<MultipleRow> {
public:
    static constexpr int kTypeId = -1693485009;
    static constexpr std::string_view kAssetName = "lumora_tbmultiple";

    std::int32_t id() const { return id_; }
    const std::vector<float>& items() const { return items_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &MultipleRow::id_),
                          Field("items", &MultipleRow::items_, FieldRange{0})};
    }

private:
    friend class RecordSchema;
    MultipleRow() = default;

    std::int32_t id_ = 0;
    std::vector<float> items_;
};

}  // namespace quillo
