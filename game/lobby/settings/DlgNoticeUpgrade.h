#pragma once

#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogStyle1.h"

namespace engine {
class Text;
}  // namespace engine

namespace quillo {

// The update notice: the remote entry's text and a button to the app's store page, which leaves
// the notice open. A forced notice has no close button, and the back key never closes it.
// Showing it keeps the running version as the one it was shown for. Main thread only.
class DlgNoticeUpgrade final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogNoticeUpgrade";
    static constexpr int kAutoPopPriority = 15;

    void OnBackEventEnter() override {}

    engine::Text* InfoText() const { return info_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnUpgrade();

    engine::Handle<engine::Text> info_;
};

}  // namespace quillo
