#include "game/frame/events/EventID.h"

#include <array>

namespace quillo {
namespace {

constexpr std::array<std::string_view, kEventIDCount> kNames = {
#define QUILLO_EVENT_ID_NAME(name, value) #name,
    QUILLO_EVENT_IDS(QUILLO_EVENT_ID_NAME)
#undef QUILLO_EVENT_ID_NAME
};

// The table is listed in value order; a gap or a missing id would shift every name after it.
constexpr bool ValuesAreInOrder() {
    int expected = 0;
    bool inOrder = true;
#define QUILLO_EVENT_ID_CHECK(name, value) inOrder = inOrder && (value) == expected++;
    QUILLO_EVENT_IDS(QUILLO_EVENT_ID_CHECK)
#undef QUILLO_EVENT_ID_CHECK
    return inOrder && expected == kEventIDCount;
}
static_assert(ValuesAreInOrder());

}  // namespace

std::string EventIDName(EventID id) {
    int value = static_cast<int>(id);
    if (value < 0 || value >= kEventIDCount) return std::to_string(value);
    return std::string(kNames[static_cast<std::size_t>(value)]);
}

}  // namespace quillo
