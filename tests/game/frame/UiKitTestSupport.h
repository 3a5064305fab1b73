#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/WallClock.h"
#include "engine/input/EventSystem.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/config/ConfigUiComponents.h"
#include "game/data/DataUiComponents.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/frame/ui/UiKitComponents.h"

namespace quillo::test {

// A headless host on the manual clock and a manual wall clock, with a software screen, input, a
// camera and a 720-wide camera canvas, and a clean event bus.
class UiKitScene {
public:
    explicit UiKitScene(int width = 360, int height = 800)
        : wall(std::make_shared<engine::ManualWallClock>(
              engine::WallClock::SysTime{std::chrono::seconds{1'700'000'000}})),
          host(Options(wall)),
          screen(width, height) {
        LumoEventBus::Instance().ClearAll();
        cameraNode = host.Root().AddChild("Camera");
        camera = cameraNode->AddComponent<engine::Camera>();
        camera->orthographicSize = engine::Camera::PortraitSize(width, height);
        camera->isMainCamera = true;
        canvas = AddCanvas(host.Root(), "Canvas", camera);
    }
    ~UiKitScene() { LumoEventBus::Instance().ClearAll(); }

    static engine::HostOptions Options(std::shared_ptr<engine::WallClock> wallClock) {
        engine::HostOptions o;
        o.wallClock = std::move(wallClock);
        return o;
    }

    engine::Canvas* AddCanvas(engine::Node& parent, const std::string& name, engine::Camera* eye) {
        engine::Node* node = parent.AddChild(name);
        auto* c = node->AddComponent<engine::Canvas>();
        c->renderMode = engine::RenderMode::ScreenSpaceCamera;
        c->SetWorldCamera(eye);
        node->AddComponent<engine::CanvasScaler>();
        return c;
    }

    // A centred box of the given size under the parent (the canvas when null).
    engine::Node* AddBox(const std::string& name, engine::Vector2 size = {200, 100},
                         engine::Vector2 position = {}, engine::Node* parent = nullptr) {
        engine::Node* n = (parent ? parent : &canvas->GetNode())->AddChild(name);
        n->Rect().sizeDelta = size;
        n->Rect().anchoredPosition = position;
        return n;
    }

    // Frames of 1/60 s; the wall clock follows the frame clock.
    void Frames(int n = 1) { Advance(n / 60.0, n); }
    // `seconds` spread over `frames` frames.
    void Advance(double seconds, int frames) {
        for (int i = 0; i < frames; ++i) {
            wall->Advance(std::chrono::microseconds(
                static_cast<std::int64_t>(seconds / frames * 1'000'000.0)));
            host.Step(seconds / frames);
        }
    }

    std::shared_ptr<engine::ManualWallClock> wall;
    engine::Host host;
    engine::SoftwareRenderer screen;
    engine::UiSystem ui{host, screen};
    engine::EventSystem events{host, ui};
    engine::Node* cameraNode = nullptr;
    engine::Camera* camera = nullptr;
    engine::Canvas* canvas = nullptr;
};

// Registers every UI component once.
inline void RegisterAllUiComponents() {
    RegisterUiKitComponents();
    RegisterConfigUiComponents();
    RegisterDataUiComponents();
}

// The app's own package, built beside the tests, opened as the default package.
class BuiltPackage {
public:
    BuiltPackage() {
        RegisterAllUiComponents();
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-uikit-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        cache_ = pattern;
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        engine::AssetSystem::Initialize({cache_});
        package_ = &engine::AssetSystem::CreatePackage("DefaultPackage");
        engine::AssetSystem::SetDefaultPackage(*package_);
        package_->InitializeOffline(std::make_shared<AssetsDecryption>());
    }
    ~BuiltPackage() {
        engine::AssetSystem::Destroy();
        std::error_code ec;
        std::filesystem::remove_all(cache_, ec);
    }
    BuiltPackage(const BuiltPackage&) = delete;
    BuiltPackage& operator=(const BuiltPackage&) = delete;

    // Call after the host has run a frame.
    bool Ready() const { return package_->Status() == engine::PackageStatus::Succeed; }
    engine::AssetPackage& Package() { return *package_; }

    // Instantiates a template under parent; fails the test on any error.
    engine::Node* Instantiate(const std::string& address, engine::Node* parent) {
        auto handle = package_->LoadAssetSync<engine::Template>(address);
        auto tpl = handle.Result();
        EXPECT_TRUE(tpl) << handle.Error();
        if (!tpl) return nullptr;
        auto instance = tpl->Instantiate(parent, package_, engine::ComponentRegistry::Global());
        EXPECT_TRUE(instance) << (instance ? "" : instance.error().message);
        if (!instance) return nullptr;
        for (const auto& e : instance->errors) ADD_FAILURE() << e;
        return instance->root;
    }

private:
    std::filesystem::path cache_;
    engine::AssetPackage* package_ = nullptr;
};

// A node bound by key in the collector on `root`.
inline engine::Node* Key(engine::Node* root, std::string_view key) {
    auto* rc = root ? root->GetComponent<engine::ReferenceCollector>() : nullptr;
    return rc ? rc->GetTreeNode(key) : nullptr;
}

}  // namespace quillo::test
