#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"

namespace engine {
class Text;
}

namespace quillo {

class LumoButton;

// The lobby's first page: Challenge (the level start dialog for the highest unlocked level), the
// number of that level, and the entries to the room list and the mini game, each shown only
// when the place it leads to is part of the build. Main thread only.
class FirstEntrance final : public engine::Component {
public:
    void OnChallengeClick();

    void SwitchToForeground();
    void SwitchToBackground();
    bool IsInForeground() const;
    // Where the idle finger points: the "Online" button.
    engine::Vector2 GetGuideFingerPosition() const;

    LumoButton* ChallengeButton() const { return challenge_.Get(); }
    engine::Text* LevelNumber() const { return levelNumber_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Handle<LumoButton> challenge_;
    engine::Handle<engine::Node> online_;
    engine::Handle<engine::Text> levelNumber_;
};

}  // namespace quillo
