/*
 * Awake enters the child audio sources under their objects' names; Play and Stop look a name up
 * through Source and do nothing when it gives null.
 */
#include "game/rummy/GameAudioSounds.h"

#include "engine/audio/AudioSource.h"

namespace quillo {

void GameAudioSounds::Awake() {
    for (engine::AudioSource* source :
         GetNode().GetComponentsInChildren<engine::AudioSource>(true)) {
        engine::Node& node = source->GetNode();
        // When two objects share a name, emplace keeps the first entry.
        sources_.emplace(node.Name(), node.GetOrAddComponent<LumoSoundAudioSource>());
    }
}

LumoSoundAudioSource* GameAudioSounds::Source(std::string_view name) const {
    auto found = sources_.find(name);
    return found == sources_.end() ? nullptr : found->second.Get();
}

void GameAudioSounds::Play(std::string_view name) {
    if (LumoSoundAudioSource* source = Source(name)) source->Play();
}

void GameAudioSounds::Stop(std::string_view name) {
    if (LumoSoundAudioSource* source = Source(name)) source->Stop();
}

}  // namespace quillo
