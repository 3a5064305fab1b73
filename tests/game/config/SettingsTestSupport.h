#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "game/config/IRemoteConfigSource.h"
#include "game/config/TableLaunchModule.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo::test {

// Remote texts a test sets directly.
struct FakeRemote final : IRemoteConfigSource {
    std::string global, strategies, area;
    std::string GetGlobalConfig() const override { return global; }
    std::string GetAdStrategyConfig() const override { return strategies; }
    std::string GetAdAreaConfig() const override { return area; }
};

// Table assets answered at once: the build's tables, or the named one missing or replaced.
class TableAssets {
public:
    std::map<std::string, std::optional<std::vector<std::uint8_t>>> overrides;

    std::function<void(std::string_view,
                       std::function<void(std::optional<std::span<const std::uint8_t>>)>)>
    Loader() {
        return [this](std::string_view name, auto onLoaded) {
            const auto it = overrides.find(std::string(name));
            if (it != overrides.end() && !it->second) return onLoaded(std::nullopt);
            const std::vector<std::uint8_t>& bytes =
                it != overrides.end() ? *it->second : Built(name);
            onLoaded(std::span<const std::uint8_t>(bytes));
        };
    }

private:
    const std::vector<std::uint8_t>& Built(std::string_view name) {
        auto& bytes = built_[std::string(name)];
        std::ifstream file(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / std::string(name),
                           std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytes.empty()) << "built table " << name;
        return bytes;
    }
    std::map<std::string, std::vector<std::uint8_t>> built_;
};

// A headless host for deferred events, a clean bus, remote texts and table assets.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() { LumoEventBus::Instance().ClearAll(); }
    ~SettingsTest() override { LumoEventBus::Instance().ClearAll(); }

    void Step() { host.Step(1.0 / 60); }

    // Runs the module's start-up and returns the id it reported with.
    static std::optional<LaunchDepend> Launch(ILaunchModule& module) {
        std::optional<LaunchDepend> reported;
        module.AsyncInitialize([&](ILaunchModule&, LaunchDepend id) { reported = id; });
        return reported;
    }

    engine::Host host;
    FakeRemote remote;
    TableAssets assets;
};

}  // namespace quillo::test
