#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "game/frame/guide/IGuideFingerTarget.h"

namespace engine {
class Text;
}

namespace quillo {

class EntranceInactivityGuide;
class LumoButton;
class ProgressChestUI;

// The lobby's first page: Challenge (the level start dialog for the highest unlocked level), the
// number of that level, the progress chest, Online (the room list) and the mini game's entry, shown
// only when the mini game is part of the build. Main thread only.
class FirstEntrance final : public engine::Component, public IGuideFingerTarget {
public:
    void OnChallengeClick();

    void SwitchToForeground();
    void SwitchToBackground();
    bool IsInForeground() const;
    // Where the idle finger points: the "Online" button.
    engine::Vector2 GetGuideFingerPosition() const override;

    LumoButton* ChallengeButton() const { return challenge_.Get(); }
    LumoButton* OnlineButton() const { return online_.Get(); }
    EntranceInactivityGuide* Guide() const { return guide_.Get(); }
    ProgressChestUI* Chest() const { return chest_.Get(); }
    engine::Text* LevelNumber() const { return levelNumber_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<LumoButton> challenge_;
    engine::Handle<LumoButton> online_;
    engine::Handle<EntranceInactivityGuide> guide_;
    engine::Handle<ProgressChestUI> chest_;
    engine::Handle<engine::Text> levelNumber_;
};

}  // namespace quillo
