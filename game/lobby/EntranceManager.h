#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "game/config/TbTables.h"

namespace quillo {

// The match rooms: the room table, loaded once per process, its rows by stake ascending. Main
// thread only.
class EntranceManager {
public:
    // A room may be entered with this many stakes in the wallet.
    static constexpr std::int64_t kEntryStakes = 80;

    static EntranceManager& Instance();

    // Loads "lumora_tbentrance" the first time; a missing asset leaves no rooms (logged) and is
    // not asked for again.
    void LoadEntrances();
    bool IsLoaded() const { return loaded_; }
    // The rooms, cheapest first.
    std::span<const EntranceRow* const> Rooms() const { return rooms_; }

    // The first room whose entry (kEntryStakes stakes) reaches a third of `coins`.
    static std::optional<std::size_t> RecommendedRoom(std::span<const EntranceRow* const> rooms,
                                                      std::int64_t coins);
    // The list's vertical position (0 bottom, 1 top) that shows room `index` of `count`; none for
    // a single room, whose list has nowhere to scroll.
    static std::optional<float> ScrollPosition(std::size_t index, std::size_t count);

private:
    EntranceManager() = default;

    std::shared_ptr<const TbEntrance> table_;
    std::vector<const EntranceRow*> rooms_;
    bool loaded_ = false;
};

}  // namespace quillo
