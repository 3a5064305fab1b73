/*
 * Turns the ads settings JSON into an AdsSettings or an error. LoadAdsSettings reads the file with
 * a size limit and passes the text to ParseAdsSettings, which checks the nesting, the syntax and
 * the top-level type before any member. A Reader then fills the settings object by object,
 * starting from the defaults, and ranges are checked after the types. The first problem a Reader
 * meets is the one it keeps, and a failed parse returns no partly filled settings.
 */
#include "platform/AdsSettings.h"
#include "engine/core/JsonNesting.h"

#include <nlohmann/json.hpp>

#include "platform/Files.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Reads typed members of one JSON object. It refers to the object without owning it, so the parsed
// document must outlive it; where is the prefix of its messages. The typed readers share one
// pattern: an absent member leaves out as it is, and a wrong type records an error and leaves it
// too.
struct Reader {
    const Json& object;
    std::string where;
    std::optional<Error> error;

    // Null means absent. A member written as JSON null is found, and so fails the type check.
    const Json* Member(std::string_view name) {
        auto it = object.find(name);
        return it == object.end() ? nullptr : &*it;
    }
    void Fail(std::string_view name, std::string_view wanted) {
        // Later failures are dropped, so the reads can run in a row and error be tested once at
        // the end.
        if (!error) error = Error{where + std::string(name) + " must be " + std::string(wanted)};
    }

    void Number(std::string_view name, double& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_number()) return Fail(name, "a number");
        out = value->get<double>();
    }
    template <class Int>
    void Integer(std::string_view name, Int& out) {
        const Json* value = Member(name);
        if (!value) return;
        // A number written with a fraction, even 1.0, is parsed as floating point and refused
        // here.
        if (!value->is_number_integer()) return Fail(name, "an integer");
        out = value->get<Int>();
    }
    void Bool(std::string_view name, bool& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_boolean()) return Fail(name, "true or false");
        out = value->get<bool>();
    }
    void Text(std::string_view name, std::string& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_string()) return Fail(name, "a text");
        out = value->get<std::string>();
    }
    void Texts(std::string_view name, std::vector<std::string>& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_array()) return Fail(name, "a list of texts");
        // Collected aside so that a bad item halfway leaves out unchanged.
        std::vector<std::string> texts;
        for (const Json& item : *value) {
            if (!item.is_string()) return Fail(name, "a list of texts");
            texts.push_back(item.get<std::string>());
        }
        out = std::move(texts);
    }
    void TextMap(std::string_view name, std::map<std::string, std::string, std::less<>>& out) {
        const Json* value = Member(name);
        if (!value) return;
        if (!value->is_object()) return Fail(name, "an object of texts");
        std::map<std::string, std::string, std::less<>> texts;
        for (const auto& [key, item] : value->items()) {
            if (!item.is_string()) return Fail(name, "an object of texts");
            texts[key] = item.get<std::string>();
        }
        out = std::move(texts);
    }
    // The member as an object to read further; null when absent or of the wrong type.
    const Json* Object(std::string_view name) {
        const Json* value = Member(name);
        if (value && !value->is_object()) {
            Fail(name, "an object");
            return nullptr;
        }
        return value;
    }
};

}  // namespace

std::expected<AdsSettings, Error> ParseAdsSettings(std::string_view text) {
    // Has to come before the parse, which would otherwise follow the nesting to its full depth.
    if (!engine::JsonNestingWithin(text))
        return std::unexpected(Error{"ads settings: JSON nested too deeply"});
    // With exceptions turned off, bad text, empty text included, comes back as a discarded value.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::unexpected(Error{"ads settings: not valid JSON"});
    if (!json.is_object()) return std::unexpected(Error{"ads settings: not a JSON object"});

    AdsSettings settings;
    Reader top{json, "ads settings: ", std::nullopt};
    top.TextMap("interstitialUnitIds", settings.interstitialUnitIds);
    top.TextMap("rewardedUnitIds", settings.rewardedUnitIds);
    top.TextMap("bannerUnitIds", settings.bannerUnitIds);
    top.Texts("testDeviceIds", settings.testDeviceIds);
    if (top.error) return std::unexpected(*top.error);

    if (const Json* simulation = top.Object("simulation")) {
        AdsSimulationSettings& s = settings.simulation;
        Reader r{*simulation, "ads settings: simulation.", std::nullopt};
        r.Number("fillRate", s.fillRate);
        r.Number("initSeconds", s.initSeconds);
        r.Number("loadSeconds", s.loadSeconds);
        r.Number("showSeconds", s.showSeconds);
        r.Integer("interstitialValueMicros", s.interstitialValueMicros);
        r.Integer("rewardedValueMicros", s.rewardedValueMicros);
        r.Integer("bannerValueMicros", s.bannerValueMicros);
        r.Text("currencyCode", s.currencyCode);
        r.Integer("seed", s.seed);
        // Both ends are allowed. A fillRate of 1.5 gives the message "ads settings:
        // simulation.fillRate must be within 0 to 1".
        if (!r.error && !(s.fillRate >= 0 && s.fillRate <= 1)) r.Fail("fillRate", "within 0 to 1");
        if (!r.error && !(s.initSeconds >= 0 && s.loadSeconds >= 0 && s.showSeconds >= 0)) {
            r.Fail("initSeconds, loadSeconds and showSeconds", "0 or more");
        }
        if (r.error) return std::unexpected(*r.error);
    }
    if (const Json* consent = top.Object("consent")) {
        ConsentSimulationSettings& c = settings.consent;
        Reader r{*consent, "ads settings: consent.", std::nullopt};
        r.Bool("formRequired", c.formRequired);
        r.Number("updateSeconds", c.updateSeconds);
        r.Number("formSeconds", c.formSeconds);
        if (!r.error && !(c.updateSeconds >= 0 && c.formSeconds >= 0)) {
            r.Fail("updateSeconds and formSeconds", "0 or more");
        }
        if (r.error) return std::unexpected(*r.error);
    }
    // Object records a wrong type in top and returns null, which skips the block for that member;
    // a consent that is a number, say, is caught here.
    if (top.error) return std::unexpected(*top.error);
    return settings;
}

std::expected<AdsSettings, Error> LoadAdsSettings(const std::filesystem::path& file) {
    // kMaxFileBytes is 64 shifted left by 10, or 65536 bytes.
    auto text = ReadSmallFile(file, AdsSettings::kMaxFileBytes);
    if (!text) return std::unexpected(Error{"ads settings: " + text.error().message});
    return ParseAdsSettings(*text);
}

}  // namespace platform
