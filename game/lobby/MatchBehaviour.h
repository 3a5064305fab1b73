#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/LumoSoundAudioSource.h"
#include "game/lobby/MatchPlayer.h"

namespace quillo {

// Only Showing and WaitEndShowing are ever assigned.
enum class MatchLoadingState : std::uint8_t {
    Hidden = 0,
    Showing = 1,
    WaitEndShowing = 2,
    EndShowing = 3,
};

// The matchmaking screen on the "Common_MatchLoading" tree: the player's avatar and one slot
// per opponent, rolling until both the search time has passed and the caller waits for the
// result, then revealing the opponents one after another. Main thread only.
class MatchBehaviour final : public engine::Component {
public:
    using MatchCompleteCallback = std::function<void(const std::vector<RobotProfileRow>&)>;
    using ProfilePicker =
        std::function<std::vector<RobotProfileRow>(const std::string& playerAvatar, int count)>;

    static constexpr int kSlotCount = 4;
    static constexpr float kMinSearchSeconds = 1;
    static constexpr float kMaxSearchSeconds = 3;
    static constexpr float kMinRevealGap = 0.1f;
    static constexpr float kMaxRevealGap = 0.8f;
    static constexpr const char* kSortingLayer = "Loading";

    // Shows the screen with playerNumber - 1 rolling slots and starts the search time.
    void ShowMatchLoading(int playerNumber);
    // The search time has passed.
    void OnSearchDelayDone();
    // The caller waits for the opponents; the first callback of a showing is the one called.
    void WaitMatchComplete(MatchCompleteCallback callback);

    MatchLoadingState State() const { return state_; }
    int PlayerNumber() const { return playerNumber_; }
    // The search time drawn for the current showing.
    float SearchSeconds() const { return searchSeconds_; }
    bool RevealStarted() const { return revealStarted_; }
    MatchPlayer* Slot(int index) const;
    engine::Image* Player0Avatar() const { return player0Avatar_.Get(); }
    LumoSoundAudioSource* MatchingSound() const { return audioMatching_.Get(); }
    LumoSoundAudioSource* MatchedSound() const { return audioMatched_.Get(); }

    // Where the opponents come from: RobotProfileManager unless replaced.
    void SetProfilePicker(ProfilePicker picker) { picker_ = std::move(picker); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The search time and the caller meet here: the second of them starts the reveal.
    void Rendezvous();
    void Reveal();
    void OnSlotRevealed();
    void Complete();
    void LoadPlayerAvatar();

    engine::Handle<engine::Image> player0Avatar_;
    engine::Handle<LumoSceneBg> sceneBg_;
    engine::Handle<LumoSoundAudioSource> audioMatching_;
    engine::Handle<LumoSoundAudioSource> audioMatched_;
    std::array<engine::Handle<MatchPlayer>, kSlotCount> slots_;
    AssetGroup assetGroup_;
    ProfilePicker picker_;

    MatchLoadingState state_ = MatchLoadingState::Hidden;
    int playerNumber_ = 0;
    float searchSeconds_ = 0;
    engine::Tween searchDelay_;
    MatchCompleteCallback callback_;
    bool waited_ = false;
    bool revealStarted_ = false;
    bool completed_ = false;
    int pending_ = 0;
    std::vector<RobotProfileRow> profiles_;
};

}  // namespace quillo
