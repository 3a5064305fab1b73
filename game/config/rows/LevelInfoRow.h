#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// Seats of one level, read by position in file order.
class LevelInfoRow final : public TableRecord<LevelInfoRow> {
public:
    static constexpr int kTypeId = -1408859117;
    static constexpr std::string_view kAssetName = "lumora_tblevelinfo";

    std::int32_t id() const { return id_; }
    // Read by no service: the entry cost comes from the level base cost.
    std::int32_t levelCost() const { return levelCost_; }
    // Seats at the table, the human included.
    std::int32_t playerNumber() const { return playerNumber_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &LevelInfoRow::id_),
                          Field("levelCost", &LevelInfoRow::levelCost_, FieldRange{0}),
                          Field("playerNumber", &LevelInfoRow::playerNumber_, FieldRange{2, 5})};
    }

private:
    friend class RecordSchema;
    LevelInfoRow() = default;

    std::int32_t id_ = 0;
    std::int32_t levelCost_ = 0;
    std::int32_t playerNumber_ = 0;
};

}  // namespace quillo
