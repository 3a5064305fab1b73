#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "game/config/rows/ByteBuf.h"
#include "game/config/rows/ByteWriter.h"
#include "game/config/rows/RecordSchema.h"

namespace quillo::test {

// A table of type Tb holding exactly these rows, through the same bytes the table files carry.
template <class Tb, class Row>
std::shared_ptr<const Tb> TableFromRows(const std::vector<Row>& rows) {
    ByteWriter out;
    out.WriteSize(static_cast<std::int32_t>(rows.size()));
    for (const Row& row : rows) RecordSchema::Write(out, row);
    const auto bytes = out.TakeBytes();
    ByteBuf buf(bytes);
    auto table = Tb::Deserialize(buf);
    EXPECT_TRUE(table.has_value());
    if (!table) return nullptr;
    return std::make_shared<const Tb>(std::move(*table));
}

}  // namespace quillo::test
