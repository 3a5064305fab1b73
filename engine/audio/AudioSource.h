#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip on a mixer channel. Whether it is playing follows the host's clock (a clip of
// known length ends on time even headless or without a device), so the game sees the same
// thing with and without sound. A headless host never opens the device.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;

    void Play();
    void Stop();
    bool IsPlaying() const;
    bool Mute() const { return mute_; }
    // Takes effect at once on a sound already playing.
    void SetMute(bool mute);
    void SetClip(std::shared_ptr<AudioClip> c) { clip = std::move(c); }

protected:
    void Awake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    void ApplyVolume() const;

    bool mute_ = false;
    bool playing_ = false;
    double startedAt_ = 0;
    int channel_ = -1;
};

}  // namespace engine
