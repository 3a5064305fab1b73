#pragma once

#include <functional>
#include <optional>
#include <typeindex>
#include <utility>

#include "engine/core/Math.h"
#include "game/frame/events/ObjectRef.h"

namespace quillo {

// What the features ask of the lobby, which sits above them: its auto-pop queue, the card
// collection's entry on its right column and the daily bonus marker. The lobby installs its
// answers while its scene lives and takes them back when it goes; until then (and outside the
// lobby) every call does nothing and the icon has no position. Kept in the start-up's services.
// Main thread only.
struct LobbyHook {
    std::function<void(std::type_index dialog, int priority, ObjectRef data, bool allowDuplicate)>
        insertAutoPop;
    std::function<void(std::type_index dialog)> removeAutoPop;
    // World position of the card-collection icon; none while the icon is not on screen.
    std::function<std::optional<engine::Vector3>()> cardCollectButtonPosition;
    std::function<void()> onDailyBonusClaimed;

    // The installed hook; an empty one before the lobby installs its own.
    static LobbyHook& Current();
    static void Install(LobbyHook hook) { Current() = std::move(hook); }
    static void Reset() { Install({}); }

    // Queue dialog T to open on its own; higher priority opens first.
    template <class T>
    static void InsertAutoPopDialog(int priority, ObjectRef data = {},
                                    bool allowDuplicate = false) {
        if (const auto& insert = Current().insertAutoPop)
            insert(std::type_index(typeid(T)), priority, std::move(data), allowDuplicate);
    }
    // Drop every queued opening of dialog T.
    template <class T>
    static void RemoveAutoPopDialog() {
        if (const auto& remove = Current().removeAutoPop) remove(std::type_index(typeid(T)));
    }
    static std::optional<engine::Vector3> GetCardCollectButtonPosition() {
        const auto& position = Current().cardCollectButtonPosition;
        return position ? position() : std::nullopt;
    }
    static void OnDailyBonusClaimed() {
        if (const auto& claimed = Current().onDailyBonusClaimed) claimed();
    }
};

}  // namespace quillo
