#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace quillo {

// The argument of DlgWatchVideoNotice.
struct DlgWatchVideoNoticeData {
    std::string content;
    // Either may be empty.
    std::function<void()> onNo;
    std::function<void()> onYes;
};

// A yes/no notice a feature opens before it offers a rewarded video; it only reports the
// choice. Binds "NoButton", "YesButton" and "TmpContent" through its tree when created, after
// the style's own close image; the back key answers no, the close image closes without an
// answer. Main thread only.
class DlgWatchVideoNotice final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogWatchVideoNotice";
    static constexpr std::string_view kClosePath = "Canvas/SafeArea/Root/ImageClose";

    void OnBackEventEnter() override { Close(data_.onNo); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind(engine::Button* button, std::function<void()> onClick);

    DlgWatchVideoNoticeData data_;
    engine::Handle<engine::Text> content_;
};

}  // namespace quillo
