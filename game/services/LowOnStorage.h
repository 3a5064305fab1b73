#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// The low-storage screen: hidden until a full disk is detected, then shown over everything
// until the player quits the app with its one button. Its content is created from the template
// "Base_LowOnStorage" when it is first shown, so nothing is loaded in a run that never needs it.
// It takes no back key. One per run, on the window root's child "DialogLowOnStorage"; main
// thread only.
class LowOnStorage final : public engine::Component {
public:
    static constexpr const char* kObjectName = "DialogLowOnStorage";
    static constexpr const char* kTemplateAddress = "Base_LowOnStorage";
    // Drawn above every other layer.
    static constexpr const char* kSortingLayer = "Toast";

    static LowOnStorage* Instance() { return instance_.Get(); }

    // Adds the screen to the window root's child "DialogLowOnStorage" (made hidden when the root
    // has none) unless it has one, and makes it the screen of the run.
    static LowOnStorage* AddTo(engine::Node& windowRoot);

    // Shows the screen and sends "FullDiskStart" when it is hidden; nothing once it is shown.
    void ShowLowOnStorageDialog();
    bool IsShown() const;
    // "FullDiskQuit", then the app quits.
    void OnQuitClick();

protected:
    void OnDestroy() override;

private:
    // Creates the content under this object and binds its quit button; false when the template
    // could not be created (the screen is then shown empty, still blocking the game).
    bool CreateContent();

    static inline engine::Handle<LowOnStorage> instance_;
    AssetGroup assets_;
    engine::Handle<engine::Node> content_;
};

}  // namespace quillo
