#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

// The lobby's music loop on "Bgm": registered with the audio manager as music, so the music
// switch mutes it, and played when the lobby starts. Main thread only.
class LobbyBgm final : public engine::Component {
public:
    engine::AudioSource* Source() const { return source_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::AudioSource> source_;
};

}  // namespace quillo
