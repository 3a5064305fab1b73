/*
 * Turns the install referrer into at most one analytics event per answer. Report first loads the
 * source map and then asks for the referrer, because OnReferrer matches against the map held when
 * the answer arrives. Text that cannot be used leaves the map unchanged, and entries of the wrong
 * shape are skipped one by one.
 */
#include "game/services/UtmSourceReporter.h"
#include "engine/core/JsonNesting.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/data/RemoteConfigManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/services/PlayInstallReferrer.h"

namespace quillo {
namespace {

// Holds the single instance; a unique_ptr so that ResetInstance can destroy it and Instance can
// build a new one later.
std::unique_ptr<UtmSourceReporter>& Slot() {
    static std::unique_ptr<UtmSourceReporter> instance;
    return instance;
}

// Ordinal, ignoring the letter case of ASCII letters. (Iterators, not ranges: the fuzz build's
// clang cannot compile this standard library's ranges::search.)
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    // The casts are needed because std::tolower is undefined for negative values, which a plain
    // char above 127 can have.
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    // An empty part is refused explicitly, as std::search would find it at the start of any text
    // that is not empty.
    return !part.empty() &&
           std::search(text.begin(), text.end(), part.begin(), part.end(), same) != text.end();
}

}  // namespace

UtmSourceReporter& UtmSourceReporter::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<UtmSourceReporter>();
    return *slot;
}

// References obtained from Instance before this call dangle afterwards.
void UtmSourceReporter::ResetInstance() {
    Slot().reset();
}

void UtmSourceReporter::Report() {
    LoadConfig();
    try {
        // The callback captures nothing and looks the instance up when the answer comes. After a
        // reset in between, the new instance has no map and ignores the answer.
        PlayInstallReferrer::GetInstallReferrerInfo(
            [](const InstallReferrerDetails& details) { Instance().OnReferrer(details); });
    } catch (const std::exception& e) {
        engine::LogWarning("install referrer: the request could not start: {}", e.what());
    }
}

void UtmSourceReporter::LoadConfig() {
    LoadConfig(RemoteConfigManager::Instance().GetCachedUtmSourceConfig());
}

// Parsing goes to a local first, and only a good result replaces sourceMap_. Valid JSON that is
// not an array is stored too, and OnReferrer then matches nothing.
void UtmSourceReporter::LoadConfig(std::string_view cachedText) {
    std::string_view text = cachedText.empty() ? kDefaultSourceMap : cachedText;
    if (!engine::JsonNestingWithin(text)) {
        engine::LogWarning("UtmSourceConfig is nested too deeply; the source map stays as it was");
        return;
    }
    // The false argument turns parse exceptions off; bad text gives a discarded value instead.
    nlohmann::json map = nlohmann::json::parse(text, nullptr, false);
    if (map.is_discarded()) {
        engine::LogError("UtmSourceConfig is not JSON; the source map stays as it was");
        return;
    }
    sourceMap_ = std::move(map);
}

void UtmSourceReporter::OnReferrer(const InstallReferrerDetails& details) {
    if (details.error) {
        engine::LogInfo("install referrer: no details, response code {}",
                        details.error->responseCode);
        return;
    }
    if (!details.referrer || !sourceMap_ || !sourceMap_->is_array()) return;
    for (const nlohmann::json& entry : *sourceMap_) {
        // An entry without a key and a label of text, or with an empty key that every referrer
        // would contain, names no source.
        if (!entry.is_object()) continue;
        auto key = entry.find("key");
        auto value = entry.find("value");
        // The order matters: the end checks guard the iterators, and is_string must hold before
        // get_ref, which throws on another type.
        if (key == entry.end() || !key->is_string() || key->get_ref<const std::string&>().empty() ||
            value == entry.end() || !value->is_string()) {
            continue;
        }
        if (ContainsIgnoringCase(*details.referrer, key->get_ref<const std::string&>())) {
            AnalyticsLogger::LogEvent(std::string(kEventPrefix) +
                                      value->get_ref<const std::string&>());
            // Stopping at the first match makes the array order a priority: with keys "ab" and
            // then "abc", a referrer holding "abc" reports the label of "ab".
            return;
        }
    }
}

}  // namespace quillo
