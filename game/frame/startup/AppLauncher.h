#pragma once

#include "engine/assets/AssetPackage.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

class WindowManager;

// The entry component on the root object of "MainScene". When created it fixes the display
// settings, opens the asset package "DefaultPackage" offline with the bundle decryption hook,
// adds the long-lived service components to the root child "LumoKeepALive" and last the window
// root to its own object; once the package is open the window root takes over. The upper layers'
// part of start-up comes from LaunchContext's services.
class AppLauncher final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    WindowManager* Window() const { return windowManager_.Get(); }

protected:
    void Awake() override;

private:
    void InitAssetPackage();
    void OnPackageInitialized(engine::PackageStatus status);
    void AddServiceComponents();
    void StartServices();

    engine::Handle<WindowManager> windowManager_;
};

}  // namespace quillo
