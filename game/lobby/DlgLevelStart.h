#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/events/IEventListener.h"
#include "game/lobby/DlgLevelStartData.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace quillo {

class LevelStartBottom;
class LevelStartWinning;

// The level start: the level's number, the winnings multiplier, the entry cost and Play. It
// always starts the highest unlocked level. Closing (the close image, the back key) passes the
// LevelStartEnd interstitial first. Main thread only.
class DlgLevelStart final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogLevelStart";
    static constexpr std::string_view kCloseTag = "LevelStartEnd";

    void OnCloseClick() override;
    void OnBackEventEnter() override { OnCloseClick(); }

    LevelStartWinning* Winning() const { return winning_.Get(); }
    LevelStartBottom* Bottom() const { return bottom_.Get(); }
    engine::Text* Title() const { return title_.Get(); }
    engine::Node* UnlockCover() const { return unlockCover_.Get(); }
    engine::Node* PackObj() const { return packObj_.Get(); }
    // The close has been asked for and waits for its interstitial.
    bool CloseRequested() const { return closeRequested_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnUnlockAnimationCompleted();
    void RefreshPackImages();

    engine::Handle<LevelStartWinning> winning_;
    engine::Handle<LevelStartBottom> bottom_;
    engine::Handle<engine::Text> title_;
    engine::Handle<engine::Node> unlockCover_;
    engine::Handle<engine::Node> packObj_;
    engine::Handle<engine::Image> packImage1_;
    engine::Handle<engine::Image> packImage2_;
    std::shared_ptr<IEventListener> unlockListener_;
    std::shared_ptr<IEventListener> winningListener_;
    bool closeRequested_ = false;
};

}  // namespace quillo
