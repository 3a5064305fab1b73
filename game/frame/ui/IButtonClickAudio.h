#pragma once

namespace quillo {

class LumoButton;

// Plays a button's click sound in place of the kit's default one.
class IButtonClickAudio {
public:
    virtual ~IButtonClickAudio() = default;
    virtual void PlayButtonClickAudio(LumoButton& button) = 0;
};

}  // namespace quillo
