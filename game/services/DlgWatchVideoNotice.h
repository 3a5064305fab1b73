#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/IBackEventProcessor.h"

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
// "Canvas/SafeArea/Root/ImageClose" through its tree when added; the back key answers no.
// Main thread only.
class DlgWatchVideoNotice final : public engine::Component, public IBackEventProcessor {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogWatchVideoNotice";
    static constexpr std::string_view kClosePath = "Canvas/SafeArea/Root/ImageClose";

    // The argument, read on the dialog's first frame.
    void SetDialogData(DlgWatchVideoNoticeData data) { data_ = std::move(data); }

    // Destroys the dialog, then runs the action.
    void Close(std::function<void()> onClosed = nullptr);
    void OnCloseClick() { Close(); }
    void OnBackEventEnter() override { Close(data_.onNo); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind(engine::Button* button, std::function<void()> onClick);

    DlgWatchVideoNoticeData data_;
    engine::Handle<engine::Text> content_;
    bool registeredBack_ = false;
    bool closing_ = false;
};

}  // namespace quillo
