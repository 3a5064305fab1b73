/*
 * Opens the SDL audio subsystem and the mixer at most once per process and remembers the outcome
 * in one shared state. The frequency and channel count stay 0 until DeviceOpen has succeeded.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine::audio {

namespace {

struct DeviceState {
    bool tried = false;
    bool open = false;
    int frequency = 0;
    int channels = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

bool DeviceOpen() {
    DeviceState& s = State();
    if (s.tried) return s.open;
    // Marked before trying, so a failure is final and later calls return false without a second
    // warning.
    s.tried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning("audio: no audio subsystem ({}); sounds are silent", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogWarning("audio: no output device ({}); sounds are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(32);
    Uint16 format = 0;
    // The device may settle on another rate or channel count than requested, and length
    // calculations need the real ones.
    Mix_QuerySpec(&s.frequency, &format, &s.channels);
    s.open = true;
    return true;
}

int DeviceFrequency() {
    return State().frequency;
}
int DeviceChannels() {
    return State().channels;
}

}  // namespace engine::audio
