#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/rummy/TableContext.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace quillo {

class LumoButton;
class LumoToggle;

struct DlgGameSettingArgs {
    // The world position of the table's setting button.
    engine::Vector3 anchorPosition;
    // The running table, handed on to the leave question.
    TableContext table;
};

// The drop-down menu behind the table's setting button: it unrolls under the button with the
// sound switch and the exit. A tap beside it, on the button or the back key rolls it up and
// closes it; the exit rolls it up and asks whether to leave the game. Main thread only.
class DlgGameSetting final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "GameBoards_DialogGameSetting";
    static constexpr float kMenuWidth = 100;
    static constexpr float kMenuHeight = 320;
    static constexpr float kRollSeconds = 0.2f;

    void OnBackEventEnter() override { CloseMenu(nullptr); }

    // Rolls the menu up, then closes the dialog and runs `then`; only the first call counts.
    void CloseMenu(std::function<void()> then);
    bool MenuClosing() const { return menuClosing_; }

    engine::Node* MenuMask() const { return menuMask_.Get(); }
    LumoToggle* SoundToggle() const { return soundToggle_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnSoundToggled(bool on);
    void OnExitClick();

    engine::Handle<engine::Node> gameSetting_;
    engine::Handle<engine::Node> menuMask_;
    engine::Handle<LumoToggle> soundToggle_;
    engine::Handle<engine::Button> imageBg_;
    engine::Handle<LumoButton> settingButton_;
    engine::Handle<LumoButton> exitButton_;
    engine::Tween roll_;
    bool menuClosing_ = false;
};

}  // namespace quillo
