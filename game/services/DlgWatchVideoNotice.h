#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/DialogBehaviour.h"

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
// choice. Binds "NoButton", "YesButton", "TmpContent" and the close image
// "Canvas/SafeArea/Root/ImageClose" through its tree when created; the back key answers no.
// Main thread only.
class DlgWatchVideoNotice final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogWatchVideoNotice";
    static constexpr std::string_view kClosePath = "Canvas/SafeArea/Root/ImageClose";

    void Close(std::function<void()> onClosed) override;
    void OnCloseClick() { Close(nullptr); }
    void OnBackEventEnter() override { Close(data_.onNo); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind(engine::Button* button, std::function<void()> onClick);

    DlgWatchVideoNoticeData data_;
    engine::Handle<engine::Text> content_;
    bool closing_ = false;
};

}  // namespace quillo
