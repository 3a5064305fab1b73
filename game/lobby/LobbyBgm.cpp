/*
 * Registers the lobby's audio source as music in Awake and plays it in Start, so the audio manager
 * knows the source before it sounds.
 */
#include "game/lobby/LobbyBgm.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/ui/LumoAudioManager.h"

namespace quillo {

void LobbyBgm::Awake() {
    source_ = GetNode().GetComponent<engine::AudioSource>();
    if (!source_) {
        engine::LogError("LobbyBgm: \"{}\" has no audio source; the lobby stays silent",
                         GetNode().Name());
        return;
    }
    if (LumoAudioManager* audio = LumoAudioManager::Instance())
        audio->AddMusicAudioSource(source_.Get());
}

void LobbyBgm::Start() {
    if (engine::AudioSource* source = source_.Get()) source->Play();
}

void LobbyBgm::OnDestroy() {
    LumoAudioManager* audio = LumoAudioManager::Instance();
    // The manager or the source may already be gone at teardown, so both are tested.
    if (audio && source_) audio->RemoveMusicAudioSource(source_.Get());
}

}  // namespace quillo
