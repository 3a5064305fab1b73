/*
 * Turns the shipped JSON file into the run's link addresses and opens them on request. ReadShipped
 * finds and reads the file and hands its text to ParseLinkSettings, which reports the first wrong
 * member to its caller. Install puts a result into the start-up services, where Current() reads
 * it. The dialogs then pass single addresses to OpenConfiguredLink, which checks them before the
 * system bridge sees them.
 */
#include "game/lobby/settings/LinkSettings.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/StreamingAssets.h"
#include "engine/core/Log.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "platform/Files.h"
#include "platform/OsBridge.h"

namespace quillo {
namespace {

using Json = nlohmann::json;

// Reads text members of one object; the first wrong member is kept as the error.
struct Reader {
    // Both references must outlive the reader. The error is shared by the readers of all groups,
    // so a failure in one stops the reading in the others.
    const Json& object;
    std::string where;
    std::optional<platform::Error>& error;

    void Text(const char* key, std::string& out) {
        const auto it = object.find(key);
        // A missing key is no error and leaves the target as it was. Once an error is set nothing
        // more is read, so a later one cannot replace it.
        if (it == object.end() || error) return;
        if (!it->is_string()) {
            // With the prefix "social." and the key "webUrl" the message names social.webUrl.
            error = platform::Error{"link settings: " + where + key + " is not a text"};
            return;
        }
        out = it->get<std::string>();
    }
    const Json* Group(const char* key) {
        const auto it = object.find(key);
        if (it == object.end() || error) return nullptr;
        // A JSON null is a wrong member here, not a missing one, and so is an error.
        if (!it->is_object()) {
            error = platform::Error{"link settings: " + where + key + " is not an object"};
            return nullptr;
        }
        // Points into the parsed document, so it is valid only while that document lives.
        return &*it;
    }
};

}  // namespace

std::string LinkSettings::StorePageUrl() const {
    // The halves are joined without a separator, so the first must already end with whatever has
    // to stand before the package id.
    if (storeAppDetailsUrl.empty() || storePackageId.empty()) return {};
    return storeAppDetailsUrl + storePackageId;
}

const LinkSettings& LinkSettings::Current() {
    return LaunchContext::Instance().Services().Part<LinkSettings>();
}

void LinkSettings::Install(LinkSettings settings) {
    LaunchContext::Instance().Services().Part<LinkSettings>() = std::move(settings);
}

LinkSettings LinkSettings::ReadShipped() {
    auto file = engine::StreamingAssets::Resolve(kFileName);
    std::error_code ec;
    // The error-code form of exists does not throw; a check that fails counts as a missing file.
    if (!file || !std::filesystem::exists(*file, ec)) {
        engine::LogWarning("{} is not there; the settings dialog's links open nothing", kFileName);
        return {};
    }
    auto text = platform::ReadSmallFile(*file, kMaxFileBytes);
    std::expected<LinkSettings, platform::Error> settings =
        std::unexpected(platform::Error{"link settings: unreadable"});
    if (text)
        settings = ParseLinkSettings(*text);
    else
        settings = std::unexpected(platform::Error{"link settings: " + text.error().message});
    // Failed reading and failed parsing meet here, so a single wrong member costs the whole file
    // and not just its own link.
    if (!settings) {
        engine::LogError("{}: {}; the settings dialog's links open nothing", file->string(),
                         settings.error().message);
        return {};
    }
    return *settings;
}

std::expected<LinkSettings, platform::Error> ParseLinkSettings(std::string_view text) {
    // With exceptions turned off, bad text comes back as a discarded value, which has to be
    // checked before the value is used.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::unexpected(platform::Error{"link settings: not JSON"});
    if (!json.is_object()) {
        return std::unexpected(platform::Error{"link settings: not a JSON object"});
    }
    LinkSettings settings;
    std::optional<platform::Error> error;
    Reader top{json, "", error};
    top.Text("supportEmail", settings.supportEmail);
    if (const Json* social = top.Group("social")) {
        Reader r{*social, "social.", error};
        r.Text("appLink", settings.socialAppLink);
        r.Text("webUrl", settings.socialWebUrl);
        r.Text("packageName", settings.socialPackageName);
    }
    if (const Json* legal = top.Group("legal")) {
        Reader r{*legal, "legal.", error};
        r.Text("termsOfUseUrl", settings.termsOfUseUrl);
        r.Text("privacyPolicyUrl", settings.privacyPolicyUrl);
    }
    if (const Json* store = top.Group("store")) {
        Reader r{*store, "store.", error};
        r.Text("appDetailsUrl", settings.storeAppDetailsUrl);
        r.Text("packageId", settings.storePackageId);
    }
    // Members filled before the error are dropped with the local settings; the caller gets all of
    // the file or none of it.
    if (error) return std::unexpected(*error);
    return settings;
}

bool OpenConfiguredLink(std::string_view what, const std::string& url) {
    if (url.empty()) {
        engine::LogWarning("The {} address is not configured; nothing is opened", what);
        return false;
    }
    // Checked before the bridge is looked up, so a refused address is not handed to the system.
    if (auto allowed = platform::CheckOpenableUrl(url); !allowed) {
        engine::LogWarning("The {} address is refused: {}", what, allowed.error().message);
        return false;
    }
    const auto& bridge = LaunchContext::Instance().Services().osBridge;
    if (!bridge) {
        engine::LogWarning("No system bridge to open the {} address with", what);
        return false;
    }
    if (auto opened = bridge->OpenUrl(url); !opened) {
        engine::LogWarning("The {} address could not be opened: {}", what, opened.error().message);
        return false;
    }
    return true;
}

}  // namespace quillo
