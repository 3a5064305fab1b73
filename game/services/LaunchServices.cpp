/*
 * Turns the shipped JSON settings into a ServiceSettings and builds the desktop's services from
 * it. Control runs from Desktop through ReadShippedSettings and LoadServiceSettings to
 * ParseServiceSettings, which hands each section to its own reading function. Parsing is all or
 * nothing: an error comes back instead of a half-filled result, and ReadShippedSettings then logs
 * it and falls back to the defaults, so Desktop has settings to work with either way. Install and
 * Current write and read one shared LaunchServices reached through the launch context.
 */
#include "game/services/LaunchServices.h"
#include "engine/core/JsonNesting.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/StreamingAssets.h"
#include "engine/core/Log.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "platform/CurlHttpClient.h"
#include "platform/FileNotifications.h"
#include "platform/Files.h"
#include "platform/GetaddrinfoResolver.h"
#include "platform/IcmpPinger.h"

namespace quillo {
namespace {

using Json = nlohmann::json;

// Reads the members of one object; the first wrong one is kept as the error.
struct Reader {
    // Held by reference, so the JSON must outlive the reader.
    const Json& object;
    std::string where;
    std::optional<platform::Error> error;

    // Null means the member is absent. One written as JSON null is found, so it fails the type
    // checks instead of keeping its default.
    const Json* Member(std::string_view name) const {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    // With the prefix "service settings: probes." a numeric hostName gives "service settings:
    // probes.hostName must be a text". Later failures leave that message alone.
    void Fail(std::string_view name, std::string_view wanted) {
        if (!error)
            error = platform::Error{where + std::string(name) + " must be " + std::string(wanted)};
    }
    // Leaves out untouched when the member is absent or wrong, which is how the defaults set by
    // the caller survive.
    void Text(std::string_view name, std::string& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_string()) return Fail(name, "a text");
        out = value->get<std::string>();
    }
    void Integer(std::string_view name, std::int64_t& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_number_integer()) return Fail(name, "an integer");
        out = value->get<std::int64_t>();
    }
    const Json* Object(std::string_view name) {
        const Json* value = Member(name);
        if (value && !value->is_object()) {
            Fail(name, "an object");
            return nullptr;
        }
        return value;
    }
};

void ReadProbes(const Json& json, ProbeSettings& probes, std::optional<platform::Error>& error) {
    Reader r{json, "service settings: probes.", std::nullopt};
    r.Text("ipv4EchoUrl", probes.ipv4EchoUrl);
    r.Text("ipv6EchoUrl", probes.ipv6EchoUrl);
    r.Text("hostName", probes.hostName);
    r.Text("pageUrl", probes.pageUrl);
    r.Text("pingAddress", probes.pingAddress);
    // Also checks the default when the member is absent. After an earlier error it is skipped,
    // since only the first one is kept.
    if (!r.error && !platform::ParseIpAddress(probes.pingAddress)) {
        r.Fail("pingAddress", "a numeric IPv4 or IPv6 address");
    }
    if (const Json* seconds = r.Member("requestTimeoutSeconds")) {
        if (!seconds->is_number() || !(seconds->get<double>() > 0)) {
            r.Fail("requestTimeoutSeconds", "a number above 0");
        } else {
            // Seconds may be fractional: 2.5 becomes 2500 ms, and the cast cuts whatever is left
            // below a millisecond.
            probes.requestTimeout =
                std::chrono::milliseconds(static_cast<std::int64_t>(seconds->get<double>() * 1000));
        }
    }
    // Overwrites the caller's error, so the caller has to look at it before reading the next
    // section.
    error = r.error;
}

void ReadInstallReferrer(const Json& json, platform::SettingsInstallReferrer::Settings& settings,
                         std::optional<platform::Error>& error) {
    Reader r{json, "service settings: installReferrer.", std::nullopt};
    if (const Json* code = r.Member("responseCode")) {
        if (code->is_number_integer()) {
            settings.responseCode = code->get<int>();
        } else if (code->is_string()) {
            bool known = false;
            // A text is looked up by exact name in the client's own table, and an unlisted name is
            // an error. A code given as a number is taken without consulting the table.
            for (const auto& [name, value] : platform::InstallReferrerClient::ResponseCodes()) {
                if (name == code->get<std::string>()) {
                    settings.responseCode = value;
                    known = true;
                }
            }
            if (!known) r.Fail("responseCode", "a response code or its name");
        } else {
            r.Fail("responseCode", "a response code or its name");
        }
    }
    // The details exist only together with a referrer. Timestamps given without one are ignored,
    // not even checked for their type.
    if (r.Member("referrer")) {
        platform::ReferrerDetails details;
        r.Text("referrer", details.installReferrer);
        r.Integer("referrerClickTimestampSeconds", details.referrerClickTimestampSeconds);
        r.Integer("installBeginTimestampSeconds", details.installBeginTimestampSeconds);
        settings.details = std::move(details);
    }
    error = r.error;
}

LaunchServices& Installed() {
    return LaunchContext::Instance().Services().Part<LaunchServices>();
}

// A missing file is a normal case and logged as information; one that is there but cannot be read
// or parsed is logged as an error. Both give the complete defaults, never a mix with the file's
// values.
ServiceSettings ReadShippedSettings() {
    auto file = engine::StreamingAssets::Resolve(ServiceSettings::kFileName);
    std::error_code ec;
    // With the error code passed in, a failed check is reported through it rather than thrown, and
    // the file then counts as missing.
    if (!file || !std::filesystem::exists(*file, ec)) {
        engine::LogInfo("{} is not there; the services use their defaults",
                        ServiceSettings::kFileName);
        return {};
    }
    auto settings = LoadServiceSettings(*file);
    if (!settings) {
        engine::LogError("{}: {}; the services use their defaults", file->string(),
                         settings.error().message);
        return {};
    }
    return *settings;
}

}  // namespace

std::expected<ServiceSettings, platform::Error> ParseServiceSettings(std::string_view text) {
    // Comes before the parser, so text nested too deeply is refused without building its tree.
    if (!engine::JsonNestingWithin(text))
        return std::unexpected(platform::Error{"service settings: JSON nested too deeply"});
    // The last argument turns exceptions off; invalid text yields a discarded value, tested next.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        return std::unexpected(platform::Error{"service settings: not valid JSON"});
    }
    if (!json.is_object()) {
        return std::unexpected(platform::Error{"service settings: not a JSON object"});
    }
    ServiceSettings settings;
    Reader top{json, "service settings: ", std::nullopt};
    std::optional<platform::Error> error;
    // A section that is not an object is skipped here and noted in top.error. An absent one is
    // skipped without an error.
    if (const Json* probes = top.Object("probes")) ReadProbes(*probes, settings.probes, error);
    if (error) return std::unexpected(*error);
    if (const Json* referrer = top.Object("installReferrer")) {
        ReadInstallReferrer(*referrer, settings.installReferrer, error);
    }
    if (error) return std::unexpected(*error);
    // Tested last, so a wrong member inside installReferrer is reported ahead of a probes section
    // that is not an object.
    if (top.error) return std::unexpected(*top.error);
    return settings;
}

std::expected<ServiceSettings, platform::Error> LoadServiceSettings(
    const std::filesystem::path& file) {
    auto text = platform::ReadSmallFile(file, ServiceSettings::kMaxFileBytes);
    if (!text) return std::unexpected(platform::Error{"service settings: " + text.error().message});
    return ParseServiceSettings(*text);
}

void LaunchServices::Install(LaunchServices services) {
    // Assigns into the shared object, so a reference obtained earlier from Current sees the new
    // services.
    Installed() = std::move(services);
}

const LaunchServices& LaunchServices::Current() {
    return Installed();
}

LaunchServices LaunchServices::Desktop(const std::filesystem::path& dataFolder,
                                       platform::Executor& completions,
                                       std::shared_ptr<engine::PreferenceStore> preferences) {
    // The two sections are moved out separately below: the referrer's answer into its client, the
    // probe endpoints into the result for the code that sends the probes.
    ServiceSettings settings = ReadShippedSettings();
    LaunchServices services;
    services.notifications = std::make_shared<platform::FileNotifications>(dataFolder, completions);
    services.installReferrer = std::make_shared<platform::SettingsInstallReferrer>(
        std::move(settings.installReferrer), completions);
    services.http = std::make_shared<platform::CurlHttpClient>(completions);
    services.resolver = std::make_shared<platform::GetaddrinfoResolver>(completions);
    services.pinger = std::make_shared<platform::IcmpPinger>(completions);
    services.preferences = std::move(preferences);
    services.probes = std::move(settings.probes);
    return services;
}

}  // namespace quillo
