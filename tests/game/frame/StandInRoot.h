#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FrameCoreSupport.h"
#include "app/GameComponents.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/frame/startup/LaunchContext.h"

namespace quillo::test {

// The root of "MainScene" as the window root binds it, built in code, over the app's built
// package (its scene, overlay and fixture templates, with every component type they name). The
// scene loader and the dialog manager sit on "LumoKeepALive", the window root on the root itself.
class StandInRootTest : public FrameCoreTest {
protected:
    static constexpr const char* kKeys[] = {
        "SceneParent",     "PopParent",          "Loading",      "Toast", "Events", "AudioManager",
        "LauncherLoading", "DialogLowOnStorage", "LumoKeepALive"};

    void SetUp() override {
        LaunchContext::Instance() = LaunchContext{};
        RegisterGameComponents();
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        engine::AssetSystem::Initialize();
        package = &engine::AssetSystem::CreatePackage("DefaultPackage");
        engine::AssetSystem::SetDefaultPackage(*package);
        package->InitializeOffline(std::make_shared<AssetsDecryption>());
        Step();
        ASSERT_EQ(package->Status(), engine::PackageStatus::Succeed);

        root = host.Root().AddChild("MainScene");
        auto* rc = root->AddComponent<engine::ReferenceCollector>();
        for (const char* key : kKeys) rc->Add(key, root->AddChild(key));
        float depth = 0;
        for (const char* key : {"UICamera", "DialogCamera", "TopCamera"}) {
            engine::Node* node = root->AddChild(key);
            node->AddComponent<engine::Camera>()->depth = depth++;
            rc->Add(key, node);
        }
        DeclareScenes();
        engine::Node* keepAlive = rc->GetTreeNode("LumoKeepALive");
        loader = keepAlive->AddComponent<SceneLoader>();
        dialogs = keepAlive->AddComponent<DialogManager>();
        window = root->AddComponent<WindowManager>();
        Step();
    }

    void TearDown() override {
        root->DestroyImmediate();
        SceneLoader::ClearDeclaredScenes();
        engine::AssetSystem::Destroy();
    }

    // Scene classes to declare before the scene loader starts.
    virtual void DeclareScenes() {}

    // Steps frames, giving the worker threads that read bundles time between them, until done
    // holds (true) or about two seconds of frames have run (false).
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 120; ++i) {
            if (done()) return true;
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }

    // The scene parent's children that are not on their way out.
    std::vector<engine::Node*> LiveScenes() const {
        std::vector<engine::Node*> live;
        for (engine::Node* child : window->sceneParent->Children()) {
            if (!child->IsDestroyRequested()) live.push_back(child);
        }
        return live;
    }

    engine::NullRenderer screen{450, 1000};
    engine::UiSystem ui{host, screen};
    engine::EventSystem input{host, ui};
    engine::AssetPackage* package = nullptr;
    engine::Node* root = nullptr;
    SceneLoader* loader = nullptr;
    DialogManager* dialogs = nullptr;
    WindowManager* window = nullptr;
};

}  // namespace quillo::test
