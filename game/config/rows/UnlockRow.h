/*
 * Pairs a feature id with the number that unlocks it, read through the inherited Deserialize from
 * the two entries in Fields().
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "game/config/rows/TableRecord.h"

namespace quillo {

// When a feature unlocks: ids 1 and 2 by level reached, 3 to 9 by games played.
class UnlockRow final : public TableRecord<UnlockRow> {
public:
    static constexpr int kTypeId = 1534766371;
    static constexpr std::string_view kAssetName = "lumora_tbunlock";

    std::int32_t id() const { return id_; }
    // The unit depends on id: 5 means level 5 for id 2, but five games played for id 3.
    std::int32_t unlocklevel() const { return unlocklevel_; }

    static constexpr auto Fields() {
        return std::tuple{Field("id", &UnlockRow::id_, FieldRange{1, 9}),
                          Field("unlocklevel", &UnlockRow::unlocklevel_, FieldRange{0})};
    }

private:
    friend class RecordSchema;
    UnlockRow() = default;

    std::int32_t id_ = 0;
    std::int32_t unlocklevel_ = 0;
};

}  // namespace quillo
