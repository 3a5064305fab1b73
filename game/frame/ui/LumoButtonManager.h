#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"

namespace quillo {

class LumoButton;

// The click gate of the kit's buttons: the buttons pressed within the last 0.5 s of real time.
// The engine delivers a release before its click, so a button's own press is gone when its click
// arrives; a click is held back while another button is still held. Main thread only.
class LumoButtonManager {
public:
    static constexpr float kPressExpiry = 0.5f;

    static LumoButtonManager& Instance();

    // Adds the button unless present; the entry expires 0.5 s later.
    void Press(LumoButton* button);
    void Release(LumoButton* button);
    bool AnyPressed();

private:
    struct Entry {
        engine::Handle<LumoButton> button;
        engine::Tween expiry;
    };

    LumoButtonManager() = default;
    // Destroyed buttons hold nothing back.
    void DropDestroyed();

    std::vector<Entry> pressed_;
};

}  // namespace quillo
