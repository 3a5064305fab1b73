/*
 * Keeps two records of a playing sound: a start time on the host's unscaled clock, which answers
 * IsPlaying, and a mixer channel, which is -1 when nothing is heard.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Host.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    playing_ = true;
    startedAt_ = GetHost().GetTime().UnscaledTime();
    if (GetHost().Headless() || !audio::DeviceOpen()) return;
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) return;
    channel_ = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel_ >= 0) ApplyVolume();
}

void AudioSource::Stop() {
    // The mixer may hand a finished channel to another sound, so it is halted only while it still
    // holds this clip's chunk.
    if (channel_ >= 0 && clip && Mix_GetChunk(channel_) == clip->Chunk() && Mix_Playing(channel_)) {
        Mix_HaltChannel(channel_);
    }
    channel_ = -1;
    playing_ = false;
}

bool AudioSource::IsPlaying() const {
    if (!playing_ || !clip) return false;
    // A clip of unknown length counts as playing until Stop.
    if (loop || clip->Length() <= 0) return true;
    return GetHost().GetTime().UnscaledTime() - startedAt_ < clip->Length();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() const {
    if (channel_ < 0) return;
    // Volume 0.5 gives 0.5 * 128 = 64.
    int v =
        mute_ ? 0 : static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_Volume(channel_, v);
}

}  // namespace engine
