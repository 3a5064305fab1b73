#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace platform {

// How the desktop build's simulated ad network behaves.
struct AdsSimulationSettings {
    // Share of load requests that are filled, 0 to 1.
    double fillRate = 0.9;
    double initSeconds = 0.5;
    double loadSeconds = 1.5;
    // How long a full-screen ad runs before its close button shows (headless: before it closes).
    double showSeconds = 5;
    // Paid value of one impression of each format.
    std::int64_t interstitialValueMicros = 3000;
    std::int64_t rewardedValueMicros = 12000;
    std::int64_t bannerValueMicros = 200;
    std::string currencyCode = "USD";
    // Seed of the fill draws, so a run can be repeated.
    std::uint32_t seed = 1;
};

// How the desktop build's simulated consent service behaves.
struct ConsentSimulationSettings {
    // Whether the simulated region asks for consent (the debug region EEA always does).
    bool formRequired = false;
    double updateSeconds = 0.3;
    // Headless: how long the form waits before it answers by itself.
    double formSeconds = 2;
};

// Ad unit ids and test devices, read from the settings file shipped with the app.
struct AdsSettings {
    static constexpr std::string_view kFileName = "settings/AdsSettings.json";
    // Larger files are refused rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    // Ad unit id by unit name ("Middle", "Low", "Default").
    std::map<std::string, std::string, std::less<>> interstitialUnitIds;
    std::map<std::string, std::string, std::less<>> rewardedUnitIds;
    std::map<std::string, std::string, std::less<>> bannerUnitIds;
    // Test devices; used by debug builds only.
    std::vector<std::string> testDeviceIds;
    AdsSimulationSettings simulation;
    ConsentSimulationSettings consent;
};

// Reads the settings JSON. Missing members keep their defaults; a member of the wrong type or a
// fill rate outside 0 to 1 is an error that names it.
std::expected<AdsSettings, Error> ParseAdsSettings(std::string_view text);
std::expected<AdsSettings, Error> LoadAdsSettings(const std::filesystem::path& file);

}  // namespace platform
