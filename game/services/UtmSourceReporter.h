#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/services/InstallReferrerDetails.h"

namespace quillo {

// Once per run: asks how the app was installed and, when the referrer names a known source,
// sends one "UtmSource_<label>" event. The known sources are a JSON array of {"key": text looked
// for in the referrer, "value": label}, from the remote value "UtmSourceConfig" as cached by the
// last successful fetch, else the built-in map. Process-wide; main thread only.
class UtmSourceReporter {
public:
    static constexpr std::string_view kDefaultSourceMap =
        R"([{"key":"brenvik","value":"brenvik"}])";
    static constexpr std::string_view kEventPrefix = "UtmSource_";

    static UtmSourceReporter& Instance();
    // Forgets the map; for tests.
    static void ResetInstance();

    // Loads the map, then asks the install-referrer service; OnReferrer gets the answer.
    void Report();
    // The cached remote text; the built-in map when it is empty. A text that is not JSON keeps
    // the map held before.
    void LoadConfig();
    void LoadConfig(std::string_view cachedText);
    // The first entry whose key occurs in the referrer, letter case ignored, gives the event.
    void OnReferrer(const InstallReferrerDetails& details);

    // None until a map has been read.
    const std::optional<nlohmann::json>& SourceMap() const { return sourceMap_; }

private:
    std::optional<nlohmann::json> sourceMap_;
};

}  // namespace quillo
