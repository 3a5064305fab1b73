#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/lobby/LobbyEntranceType.h"

namespace quillo {

class FirstEntrance;
class SecondEntrance;

// The lobby's pages in one place ("Entrance"): the first page and the room list. The lobby opens
// on the first page; on the room list the top bar shows its back button. Main thread only.
class LobbyEntrance final : public engine::Component {
public:
    static LobbyEntrance* Instance() { return instance_.Get(); }

    LobbyEntranceType CurrentEntrance() const { return current_; }
    FirstEntrance* First() const { return first_.Get(); }
    SecondEntrance* Second() const { return second_.Get(); }
    // From the first page to the room list and back.
    void SwitchEntrance();
    // Lets the first page's progress chest catch up and then runs `done`.
    void UpdateProgressChestUI(std::function<void()> done);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LobbyEntrance> instance_;
    engine::Handle<FirstEntrance> first_;
    engine::Handle<SecondEntrance> second_;
    LobbyEntranceType current_ = LobbyEntranceType::First;
};

}  // namespace quillo
