#pragma once

#include <cstdint>

namespace quillo {

// The lobby's two pages: the main entries, and the room list.
enum class LobbyEntranceType : std::int32_t { First = 0, Second = 1 };

}  // namespace quillo
