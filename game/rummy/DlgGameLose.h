#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/rummy/DlgGameLoseArgs.h"

namespace engine {
class Text;
}

namespace quillo {

class LumoButton;
class NumberText;

// The dialog after a lost round or a confirmed leave: the coins lost, Replay (Rematch in a
// match) through the Replay interstitial, and Home through the ToHome interstitial. The first
// of Replay, Home, the back key and the auto-play Replay is the dialog's one answer; the rest
// are ignored. Main thread only.
class DlgGameLose final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameLose";
    static constexpr float kAutoPlayDelay = 2;
    static constexpr std::string_view kReplayTag = "Replay";
    static constexpr std::string_view kToHomeTag = "ToHome";

    void OnBackEventEnter() override;

    void OnReplayClick();
    void OnHomeClick();
    // Replay or Home has been chosen.
    bool Answered() const { return answered_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Where Replay leads once its interstitial has closed.
    static void ContinueReplay(GameMode mode, std::shared_ptr<GameBoardLauncherArgs> args,
                               std::int64_t stake);
    static void Rematch(std::shared_ptr<GameBoardLauncherArgs> args, std::int64_t stake);

    engine::Handle<LumoButton> toHomeButton_;
    engine::Handle<LumoButton> replayButton_;
    engine::Handle<NumberText> earnedValue_;
    engine::Handle<engine::Text> replayLabel_;
    engine::Tween autoPlay_;
    TableContext table_;
    bool answered_ = false;
};

}  // namespace quillo
