#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/PreferenceStore.h"
#include "platform/Error.h"
#include "platform/Executor.h"
#include "platform/InstallReferrer.h"
#include "platform/Network.h"
#include "platform/Notifications.h"

namespace quillo {

// Where the network probes go; configured values, none of them ever taken from outside input.
struct ProbeSettings {
    // Answer with the caller's public address as plain text.
    std::string ipv4EchoUrl = "https://api.ipify.org";
    std::string ipv6EchoUrl = "https://api6.ipify.org";
    // Resolved for the name lookup.
    std::string hostName = "www.google.com";
    // Loaded for the website check.
    std::string pageUrl = "https://www.google.com";
    // A numeric address: a public DNS server.
    std::string pingAddress = "8.8.8.8";
    // Every probe request ends within this.
    std::chrono::milliseconds requestTimeout{20000};
};

// The settings file shipped beside the package for the services after the first scene.
struct ServiceSettings {
    static constexpr std::string_view kFileName = "settings/ServiceSettings.json";
    // Larger files are refused rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 10;

    ProbeSettings probes;
    // The desktop's answer of the store's install-referrer service.
    platform::SettingsInstallReferrer::Settings installReferrer;
};

// Missing members keep their defaults; a member of the wrong type, a ping address that is not
// numeric or a timeout that is not positive is an error that names it.
std::expected<ServiceSettings, platform::Error> ParseServiceSettings(std::string_view text);
std::expected<ServiceSettings, platform::Error> LoadServiceSettings(
    const std::filesystem::path& file);

// The device services the start after the first scene runs on, installed once by the start-up
// code (tests install doubles). Any member may be missing: its users then log and do without.
struct LaunchServices {
    std::shared_ptr<platform::NotificationService> notifications;
    std::shared_ptr<platform::InstallReferrerClient> installReferrer;
    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<platform::Resolver> resolver;
    std::shared_ptr<platform::Pinger> pinger;
    // The engine's preference store ("KEY_FIRST_WEBCHECK_REPORT").
    std::shared_ptr<engine::PreferenceStore> preferences;
    ProbeSettings probes;

    static void Install(LaunchServices services);
    static const LaunchServices& Current();

    // The desktop's: notifications kept in the data folder, libcurl, getaddrinfo and ICMP, with
    // the endpoints and the install referrer's answer from the settings file beside the package
    // (its defaults when the file is missing or bad). Every answer comes through completions,
    // which must outlive the services.
    static LaunchServices Desktop(const std::filesystem::path& dataFolder,
                                  platform::Executor& completions,
                                  std::shared_ptr<engine::PreferenceStore> preferences);
};

}  // namespace quillo
