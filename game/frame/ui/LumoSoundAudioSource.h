#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

// Makes the audio source on its node a sound effect: it follows the sound switch of the audio
// manager from the moment it is created until it is destroyed. Main thread only.
class LumoSoundAudioSource final : public engine::Component {
public:
    void Play();
    void Stop();
    void SetClip(std::shared_ptr<engine::AudioClip> clip);
    bool IsPlaying() const;

    engine::AudioSource* GetAudioSource() const { return audioSource_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::AudioSource> audioSource_;
};

}  // namespace quillo
