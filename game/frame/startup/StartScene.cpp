#include "game/frame/startup/StartScene.h"

#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "game/frame/startup/AppLauncher.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/frame/startup/LaunchContext.h"

namespace quillo {
namespace {

// The engine scene ships in the app's package, so the package is opened to read it; the entry
// component then opens the package afresh for the game, as it would after any engine scene.
engine::Task<> LoadMainScene(engine::CancelToken token) {
    co_await engine::NextFrame(token);
    engine::StreamingAssets::Initialize();
    if (!engine::AssetSystem::IsInitialized()) engine::AssetSystem::Initialize();
    engine::AssetPackage& package =
        engine::AssetSystem::CreatePackage(LaunchContext::Instance().packageName);
    engine::AssetSystem::SetDefaultPackage(package);
    if (package.Status() == engine::PackageStatus::None) {
        package.InitializeOffline(std::make_shared<AssetsDecryption>());
    }
    co_await engine::WaitUntil(
        [&package] { return package.Status() != engine::PackageStatus::Processing; }, token);
    if (package.Status() != engine::PackageStatus::Succeed) {
        engine::LogError("StartScene: the package holding {} could not be opened",
                         StartScene::kMainScene);
        LaunchContext::Instance().startFailed = true;
        co_return;
    }
    auto scene = package.LoadAssetAsync<engine::Template>(StartScene::kMainScene);
    co_await engine::WaitUntil([&scene] { return scene.IsDone(); }, token);
    if (!scene.Result()) {
        engine::LogError("StartScene: {} could not be loaded: {}", StartScene::kMainScene,
                         scene.Error());
        LaunchContext::Instance().startFailed = true;
        co_return;
    }
    engine::InstantiateOperation created = scene.InstantiateAsync(nullptr);
    co_await engine::WaitUntil([&created] { return created.IsDone(); }, token);
    engine::Node* root = created.Result();
    if (!root) {
        engine::LogError("StartScene: {} could not be created", StartScene::kMainScene);
        LaunchContext::Instance().startFailed = true;
        co_return;
    }
    // The entry component goes on last, so it finds the whole tree in place.
    root->AddComponent<AppLauncher>();
}

}  // namespace

void StartScene::Start() {
    LoadMainScene(DestroyToken()).Forget();
}

}  // namespace quillo
