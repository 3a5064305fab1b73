/*
 * Registers the node's audio source with the audio manager on Awake and withdraws it on
 * destruction, so the manager isn't left holding a source whose component is gone. Playback calls
 * pass through a handle and do nothing once the source no longer exists.
 */
#include "game/frame/ui/LumoSoundAudioSource.h"

#include <utility>

#include "game/frame/ui/LumoAudioManager.h"

namespace quillo {

void LumoSoundAudioSource::Awake() {
    audioSource_ = GetComponent<engine::AudioSource>();
    if (auto* manager = LumoAudioManager::Instance()) {
        manager->AddSoundAudioSource(audioSource_.Get());
    }
}

void LumoSoundAudioSource::OnDestroy() {
    // At exit the audio manager may already be gone.
    if (auto* manager = LumoAudioManager::Instance()) {
        manager->RemoveSoundAudioSource(audioSource_.Get());
    }
}

void LumoSoundAudioSource::Play() {
    if (auto* source = audioSource_.Get()) source->Play();
}

void LumoSoundAudioSource::Stop() {
    if (auto* source = audioSource_.Get()) source->Stop();
}

void LumoSoundAudioSource::SetClip(std::shared_ptr<engine::AudioClip> clip) {
    if (auto* source = audioSource_.Get()) source->SetClip(std::move(clip));
}

bool LumoSoundAudioSource::IsPlaying() const {
    const auto* source = audioSource_.Get();
    // A missing source counts as not playing.
    return source && source->IsPlaying();
}

}  // namespace quillo
