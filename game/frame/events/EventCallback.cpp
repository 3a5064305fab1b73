/*
 * Numbers bare callables from 1; their null kind keeps such an identity from equalling one built
 * by CallbackIdentity::Of.
 */
#include "game/frame/events/EventCallback.h"

#include <atomic>
#include <cstdint>

namespace quillo {

CallbackIdentity CallbackIdentity::Unique() {
    static std::atomic<std::uint64_t> next{1};
    std::uint64_t serial = next.fetch_add(1, std::memory_order_relaxed);
    CallbackIdentity id;
    std::memcpy(id.bytes.data(), &serial, sizeof serial);
    return id;
}

}  // namespace quillo
