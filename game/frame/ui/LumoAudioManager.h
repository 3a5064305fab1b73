#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/storage/PreferenceStore.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The sound and music switches and the sources they mute. It sits on the window root's child
// "AudioManager", whose children "ButtonClickAudio" and "CoinCollectAudio" carry the kit's two
// built-in sounds. The switches live in the engine's preference store (1 = muted) and are read
// once when the manager starts; later changes arrive as OnSoundSettingChanged and
// OnMusicSettingChanged and are written at once. Main thread only.
class LumoAudioManager final : public engine::Component {
public:
    static constexpr std::string_view kSoundMuteKey = "Key_Sound_Mute";
    static constexpr std::string_view kMusicMuteKey = "Key_Music_Mute";

    // The live manager, or null (before the window root adds it, and during exit).
    static LumoAudioManager* Instance() { return instance_.Get(); }

    bool IsSoundMute() const { return isSoundMute_; }
    bool IsMusicMute() const { return isMusicMute_; }

    void PlayButtonClickAudio();
    void PlayCoinCollectAudio();
    void StopCoinCollectAudio();

    // A source registered while its switch is off starts muted.
    void AddSoundAudioSource(engine::AudioSource* source);
    void RemoveSoundAudioSource(engine::AudioSource* source);
    void AddMusicAudioSource(engine::AudioSource* source);
    void RemoveMusicAudioSource(engine::AudioSource* source);

    void RemoveSettingListeners();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using Sources = std::vector<engine::Handle<engine::AudioSource>>;

    void OnSoundSettingChanged(bool mute);
    void OnMusicSettingChanged(bool mute);
    static void Add(Sources& sources, engine::AudioSource* source, bool mute);
    static void Remove(Sources& sources, engine::AudioSource* source);
    static void Apply(Sources& sources, bool mute);
    static bool ReadMuted(std::string_view key);
    static void StoreMuted(std::string_view key, bool mute);

    static inline engine::Handle<LumoAudioManager> instance_;

    bool isSoundMute_ = false;
    bool isMusicMute_ = false;
    engine::Handle<engine::AudioSource> buttonClickAudio_;
    engine::Handle<engine::AudioSource> coinCollectAudio_;
    Sources soundSources_;
    Sources musicSources_;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
