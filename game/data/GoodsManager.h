#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "game/config/TbTables.h"

namespace quillo {

// Goods ids the code itself names; every other id is simply a key of the goods table.
namespace GoodsId {
inline constexpr std::int32_t Coin = 1001;
inline constexpr std::int32_t WheelSpin = 1002;
inline constexpr std::int32_t AdRemoval = 1010;
inline constexpr std::int32_t CardPackFirst = 9000;
inline constexpr std::int32_t CardPackLast = 9200;
}  // namespace GoodsId

// Answers questions about the goods table. Each lookup takes the first row with the id in file
// order; an id without a row reads as 0 or an empty text. Main thread only, except that the
// lookups may run on a worker while nothing reloads the table.
class GoodsManager {
public:
    static GoodsManager& Instance();

    // Loads "lumora_tbgoods" synchronously through the asset system. When the asset does not
    // load, the table held before stays.
    void LoadTable();
    // The same from the asset's bytes (nothing: the asset is missing).
    void LoadTable(std::optional<std::span<const std::uint8_t>> bytes);
    // Null until a load has succeeded.
    const std::shared_ptr<const TbGoods>& GetTable() const { return table_; }

    // The name of the goods' sprite.
    std::string GetGoodsImage(std::int32_t id) const;
    std::int64_t GetInitialCount(std::int32_t id) const;
    std::int64_t GetCoinValue(std::int32_t id) const;
    std::string GetGoodsName(std::int32_t id) const;
    std::string GetGoodsDesc(std::int32_t id) const;

private:
    const GoodsRow* FirstRow(std::int32_t id) const;

    std::shared_ptr<const TbGoods> table_;
};

}  // namespace quillo
