#include "game/rummy/GameAudioSounds.h"

namespace quillo {

void GameAudioSounds::Awake() {
    for (engine::AudioSource* source :
         GetNode().GetComponentsInChildren<engine::AudioSource>(true)) {
        sources_.emplace(source->GetNode().Name(), source);
    }
}

engine::AudioSource* GameAudioSounds::Source(std::string_view name) const {
    auto found = sources_.find(name);
    return found == sources_.end() ? nullptr : found->second.Get();
}

void GameAudioSounds::Play(std::string_view name) {
    if (engine::AudioSource* source = Source(name)) source->Play();
}

void GameAudioSounds::Stop(std::string_view name) {
    if (engine::AudioSource* source = Source(name)) source->Stop();
}

}  // namespace quillo
