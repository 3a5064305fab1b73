#include "game/frame/ui/LumoAudioManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {

namespace {
engine::AudioSource* SourceOfChild(engine::Node& node, std::string_view name) {
    engine::Node* child = node.Find(name);
    return child ? child->GetComponent<engine::AudioSource>() : nullptr;
}
engine::PreferenceStore* Preferences() {
    return LaunchContext::Instance().Services().preferences.get();
}
}  // namespace

void LumoAudioManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::LogWarning("A second audio manager on {} replaces the one on {}", GetNode().Path(),
                           instance_->GetNode().Path());
    }
    instance_ = this;
    buttonClickAudio_ = SourceOfChild(GetNode(), "ButtonClickAudio");
    coinCollectAudio_ = SourceOfChild(GetNode(), "CoinCollectAudio");
    Add(soundSources_, buttonClickAudio_.Get(), isSoundMute_);
    Add(soundSources_, coinCollectAudio_.Get(), isSoundMute_);
}

void LumoAudioManager::Start() {
    auto& bus = LumoEventBus::Instance();
    listeners_.push_back(bus.AddListener<EventID::OnSoundSettingChanged>(
        this, &LumoAudioManager::OnSoundSettingChanged));
    listeners_.push_back(bus.AddListener<EventID::OnMusicSettingChanged>(
        this, &LumoAudioManager::OnMusicSettingChanged));
    if (!Preferences()) {
        engine::LogWarning(
            "The audio manager has no preference store; sound settings last "
            "only for this run");
    }
    isMusicMute_ = ReadMuted(kMusicMuteKey);
    isSoundMute_ = ReadMuted(kSoundMuteKey);
    Apply(soundSources_, isSoundMute_);
    Apply(musicSources_, isMusicMute_);
}

void LumoAudioManager::OnDestroy() {
    RemoveSettingListeners();
    if (instance_.Get() == this) instance_ = nullptr;
}

void LumoAudioManager::RemoveSettingListeners() {
    for (auto& listener : listeners_) listener->Unregister();
    listeners_.clear();
}

void LumoAudioManager::OnSoundSettingChanged(bool mute) {
    StoreMuted(kSoundMuteKey, mute);
    isSoundMute_ = mute;
    Apply(soundSources_, isSoundMute_);
}

void LumoAudioManager::OnMusicSettingChanged(bool mute) {
    StoreMuted(kMusicMuteKey, mute);
    isMusicMute_ = mute;
    Apply(musicSources_, isMusicMute_);
}

void LumoAudioManager::PlayButtonClickAudio() {
    if (auto* source = buttonClickAudio_.Get()) source->Play();
}

void LumoAudioManager::PlayCoinCollectAudio() {
    if (auto* source = coinCollectAudio_.Get()) source->Play();
}

void LumoAudioManager::StopCoinCollectAudio() {
    if (auto* source = coinCollectAudio_.Get()) source->Stop();
}

void LumoAudioManager::AddSoundAudioSource(engine::AudioSource* source) {
    Add(soundSources_, source, isSoundMute_);
}

void LumoAudioManager::RemoveSoundAudioSource(engine::AudioSource* source) {
    Remove(soundSources_, source);
}

void LumoAudioManager::AddMusicAudioSource(engine::AudioSource* source) {
    Add(musicSources_, source, isMusicMute_);
}

void LumoAudioManager::RemoveMusicAudioSource(engine::AudioSource* source) {
    Remove(musicSources_, source);
}

void LumoAudioManager::Add(Sources& sources, engine::AudioSource* source, bool mute) {
    if (!source) return;
    sources.emplace_back(source);
    source->SetMute(mute);
}

void LumoAudioManager::Remove(Sources& sources, engine::AudioSource* source) {
    std::erase_if(sources, [source](const auto& s) { return !s || s.Get() == source; });
}

void LumoAudioManager::Apply(Sources& sources, bool mute) {
    std::erase_if(sources, [](const auto& s) { return !s; });
    for (auto& source : sources) source->SetMute(mute);
}

bool LumoAudioManager::ReadMuted(std::string_view key) {
    engine::PreferenceStore* preferences = Preferences();
    return preferences && preferences->GetInt(key, 0) == 1;
}

void LumoAudioManager::StoreMuted(std::string_view key, bool mute) {
    if (engine::PreferenceStore* preferences = Preferences())
        preferences->SetInt(key, mute ? 1 : 0);
}

}  // namespace quillo
