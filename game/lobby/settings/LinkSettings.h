#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace quillo {

// The addresses the lobby's settings, rating and update dialogs lead to, configured in a
// settings file shipped beside the package. An address left out stays empty: its button then
// logs and opens nothing.
struct LinkSettings {
    static constexpr std::string_view kFileName = "settings/LinkSettings.json";
    // Larger files are refused rather than read.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 10;

    std::string supportEmail;
    // The maker's page in the social network's app (when its package is installed) or on the web.
    std::string socialAppLink;
    std::string socialWebUrl;
    std::string socialPackageName;
    std::string termsOfUseUrl;
    std::string privacyPolicyUrl;
    // The app's page in the store: the app-details address followed by the package id.
    std::string storeAppDetailsUrl;
    std::string storePackageId;

    // Empty when either half is missing.
    std::string StorePageUrl() const;

    // The run's settings, as the start-up installed them (all empty before).
    static const LinkSettings& Current();
    static void Install(LinkSettings settings);
    // The shipped file; a missing or unreadable one is logged and leaves every address empty.
    static LinkSettings ReadShipped();
};

// Missing members stay empty; a member that is not a text (or a group that is not an object) is
// an error that names it.
std::expected<LinkSettings, platform::Error> ParseLinkSettings(std::string_view text);

// Opens a configured address through the system bridge. An empty or refused address, a missing
// bridge or a failed opening is logged (naming `what`) and gives false.
bool OpenConfiguredLink(std::string_view what, const std::string& url);

}  // namespace quillo
