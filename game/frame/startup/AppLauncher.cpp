/*
 * Brings the app up in a fixed order: display settings, asset package, services, then the window
 * root. Opening the package is asynchronous, so Awake finishes the other steps while it runs.
 * OnPackageInitialized then either passes control to WindowManager::OnGameStart or records the
 * failure and shows it on the loading screen. The upper layers join in through optional hooks,
 * each run guarded.
 */
#include "game/frame/startup/AppLauncher.h"

#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/LauncherLoading.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {
namespace {

const AppStartup& Startup() {
    return LaunchContext::Instance().Services().startup;
}

}  // namespace

void AppLauncher::Awake() {
    engine::Host& host = GetHost();
    if (engine::Camera* main = engine::Camera::Main(host)) {
        main->orthographicSize =
            engine::Camera::PortraitSize(static_cast<float>(engine::Screen::Width()),
                                         static_cast<float>(engine::Screen::Height()));
    }
    host.GetTime().SetTargetFrameRate(kTargetFrameRate);
    // Multi-touch needs no switch: the input layer delivers a single pointer. The encrypted file
    // store needs no preparing for worker threads either: each file object guards itself.
    InitAssetPackage();
    AddServiceComponents();
    // OnPackageInitialized starts the game only through this handle, so the package status has to
    // arrive after this line has run.
    windowManager_ = engine::Handle<WindowManager>(GetNode().AddComponent<WindowManager>());
}

void AppLauncher::InitAssetPackage() {
    // If an asset system is left from an earlier start in the same process, it is torn down, so
    // the package is always created anew.
    if (engine::AssetSystem::IsInitialized()) engine::AssetSystem::Destroy();
    engine::AssetSystem::Initialize();
    engine::AssetPackage& package =
        engine::AssetSystem::CreatePackage(LaunchContext::Instance().packageName);
    // AssetGroup loads by address alone without naming a package, so its loads depend on this
    // default.
    engine::AssetSystem::SetDefaultPackage(package);
    engine::Handle<AppLauncher> self(this);
    package.InitializeOffline(std::make_shared<AssetsDecryption>(),
                              [self](engine::PackageStatus status) {
                                  if (self) self->OnPackageInitialized(status);
                              });
}

void AppLauncher::OnPackageInitialized(engine::PackageStatus status) {
    if (status == engine::PackageStatus::Succeed) {
        engine::LogInfo("Launch: asset package {} opened", LaunchContext::Instance().packageName);
        // The only way into the launch modules and the first scene; after a failed opening neither
        // runs.
        if (WindowManager* window = windowManager_.Get()) window->OnGameStart();
        return;
    }
    engine::LogError("AppLauncher: the asset package {} could not be opened",
                     LaunchContext::Instance().packageName);
    LaunchContext::Instance().startFailed = true;
    if (LauncherLoading* screen = LauncherLoading::Instance()) {
        screen->ShowFailure("The game's data could not be read. Please reinstall the game.");
    }
}

void AppLauncher::AddServiceComponents() {
    engine::StreamingAssets::Initialize();
    // Comes before the keep-alive lookup, so the services start even when that node is missing.
    StartServices();
    auto* rc = GetComponent<engine::ReferenceCollector>();
    engine::Node* keepAlive = rc ? rc->GetTreeNode("LumoKeepALive") : nullptr;
    if (!keepAlive) {
        engine::LogError("AppLauncher: the root has no key \"LumoKeepALive\"");
        // Without this node there is no SceneLoader, so each later scene switch ends in
        // WindowManager's failure path.
        return;
    }
    keepAlive->AddComponent<SceneLoader>();
    keepAlive->AddComponent<DialogManager>();
    // The frame's own components are added first, so the hook can find them on the node.
    if (const auto& add = Startup().addServiceComponents) {
        engine::InvokeGuarded("AppLauncher service components", [&] { add(*keepAlive); });
    }
}

void AppLauncher::StartServices() {
    if (const auto& start = Startup().startServices) {
        engine::InvokeGuarded("AppLauncher services", start);
    }
}

}  // namespace quillo
