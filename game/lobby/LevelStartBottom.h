#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/events/IEventListener.h"
#include "game/lobby/DlgLevelStartData.h"

namespace quillo {

class DlgLevelStart;
class LumoButton;
class NumberText;

// The level start's cost and Play ("Bottom"). Play pays the entry once per dialog (coins and
// coin pool together), or offers the out-of-coins video, and then takes the road to the table
// through the matchmaking screen. Main thread only.
class LevelStartBottom final : public engine::Component {
public:
    static constexpr float kAutoPlayDelay = 2;
    static constexpr std::string_view kLevelStartTag = "LevelStart";

    // The dialog hands its data over when it starts, after it has set the level to play.
    void Begin(DlgLevelStart* dialog, std::shared_ptr<DlgLevelStartData> data);
    void OnPlayClick();

    std::int64_t BaseCost() const { return baseCost_; }
    std::int64_t Price() const;
    // Play has paid (or the video has been earned): the dialog's one game is on its way.
    bool Played() const { return played_; }
    LumoButton* PlayButton() const { return play_.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshCost();
    static void Refuse(std::string_view why);

    engine::Handle<DlgLevelStart> dialog_;
    std::shared_ptr<DlgLevelStartData> levelStartData_;
    engine::Handle<NumberText> costValue_;
    engine::Handle<LumoButton> play_;
    std::shared_ptr<IEventListener> winningListener_;
    engine::Tween autoPlay_;
    std::int64_t baseCost_ = 0;
    int exponent_ = 0;
    bool played_ = false;
};

}  // namespace quillo
