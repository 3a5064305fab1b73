#pragma once

#include <cstdint>

#include "engine/storage/Obscured.h"

namespace quillo {

// A prize: goods and a count. While no card-collection season runs, a card pack (goods 9000 to
// 9200) becomes coins: the coin value of one such pack, whatever the count was.
class PrizeItem {
public:
    PrizeItem() = default;
    PrizeItem(std::int32_t goodsId, std::int64_t count);

    std::int32_t goodsId = 0;

    std::int64_t Count() const { return count_; }
    void SetCount(std::int64_t count) { count_ = count; }

private:
    engine::ObscuredLong count_{0};
};

}  // namespace quillo
