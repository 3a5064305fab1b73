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

#include "engine/assets/AssetSystem.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "game/config/DataPath.h"
#include "game/frame/AnalyticsLogger.h"
#include "game/frame/AssetsDecryption.h"
#include "game/frame/LumoEventBus.h"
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

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with the same
// bytes, or holds the connection open without answering.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string reply, bool hang = false)
        : reply_(std::move(reply)), hang_(hang) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener_, 8), 0);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    ~LoopbackServer() {
        thread_.request_stop();
        thread_.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    void Serve(std::stop_token stop) {
        while (!stop.stop_requested()) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            std::string request;
            char buffer[4096];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd readable{connection, POLLIN, 0};
                if (::poll(&readable, 1, 1000) <= 0) break;
                ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
                if (got <= 0) break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            if (hang_) {
                while (!stop.stop_requested()) std::this_thread::sleep_for(5ms);
            } else {
                std::size_t sent = 0;
                while (sent < reply_.size()) {
                    ssize_t wrote = ::send(connection, reply_.data() + sent, reply_.size() - sent,
                                           MSG_NOSIGNAL);
                    if (wrote <= 0) break;
                    sent += static_cast<std::size_t>(wrote);
                }
            }
            ::close(connection);
        }
    }

    std::string reply_;
    bool hang_;
    int listener_ = -1;
    int port_ = 0;
    std::jthread thread_;
};

inline std::string HttpReply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) +
           " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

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
        AnalyticsLogger::SetService(analytics);
        AnalyticsLogger::enabled = true;
    }
    ~ServicesTest() override {
        LaunchServices::Install({});
        AnalyticsLogger::enabled = false;
        AnalyticsLogger::SetService(nullptr);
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
