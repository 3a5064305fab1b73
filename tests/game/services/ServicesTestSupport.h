#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "../../support/LoopbackServer.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "game/config/DataPath.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/AssetsDecryption.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/services/LaunchServices.h"
#include "platform/MainThreadExecutor.h"
#include "platform/doubles/AnalyticsDouble.h"

namespace quillo::test {

using namespace std::chrono_literals;

// A folder of its own under the system's temporary folder, removed afterwards.
struct ServicesTempFolder {
    std::filesystem::path path;
    ServicesTempFolder() {
        std::random_device seed;
        path = std::filesystem::temp_directory_path() /
               ("quillo-services-" + std::to_string(::getpid()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path);
    }
    ~ServicesTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

using testsupport::HttpReply;
using testsupport::LoopbackServer;

// The app's own package, built beside the tests, opened as the default package; ready once the
// host has run a frame.
class BuiltPackage {
public:
    BuiltPackage() {
        engine::StreamingAssets::Initialize(QUILLO_BINARY_DIR);
        engine::AssetSystem::Initialize({cache_.path});
        package_ = &engine::AssetSystem::CreatePackage("DefaultPackage");
        engine::AssetSystem::SetDefaultPackage(*package_);
        package_->InitializeOffline(std::make_shared<AssetsDecryption>());
    }
    ~BuiltPackage() { engine::AssetSystem::Destroy(); }
    BuiltPackage(const BuiltPackage&) = delete;
    BuiltPackage& operator=(const BuiltPackage&) = delete;

    bool Ready() const { return package_->Status() == engine::PackageStatus::Succeed; }
    engine::AssetPackage& Package() { return *package_; }

private:
    ServicesTempFolder cache_;
    engine::AssetPackage* package_ = nullptr;
};

// A headless host on the manual clock with the analytics facade enabled over a double and the
// data folder in a temporary folder; each test installs the launch services it needs.
class ServicesTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    ServicesTest() {
        DataPath::SetRoot(folder.path);
        LumoEventBus::Instance().ClearAll();
        LaunchContext::Instance().Services().analytics = analytics;
        AnalyticsLogger::enabled = true;
    }
    ~ServicesTest() override {
        LaunchServices::Install({});
        AnalyticsLogger::enabled = false;
        LaunchContext::Instance().Services().analytics = nullptr;
        LumoEventBus::Instance().ClearAll();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) host.Step(kFrame);
    }
    // Runs frames until the clock has moved on by the given seconds.
    void Advance(double seconds) {
        const double until = host.GetClock().Now() + seconds;
        while (host.GetClock().Now() + 1e-9 < until) host.Step(kFrame);
    }
    // Runs frames until done() holds, for answers from real worker threads; gives up after a
    // generous real-time bound so that a broken service fails the test instead of hanging it.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds bound = 20s) {
        const auto giveUp = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(1ms);
            Step();
        }
        return true;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const auto& name : analytics->EventNames()) n += name == event ? 1 : 0;
        return n;
    }

    ServicesTempFolder folder;
    engine::Host host;
    platform::MainThreadExecutor executor{host.Queue()};
    std::shared_ptr<platform::AnalyticsDouble> analytics =
        std::make_shared<platform::AnalyticsDouble>(executor);
};

}  // namespace quillo::test
