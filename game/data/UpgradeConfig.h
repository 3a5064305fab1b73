#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace quillo {

// One app version's entry of the remote "UpgradeConfig" text.
struct UpgradeEntry {
    std::string version;
    bool upgrade = false;
    bool force = false;
    std::optional<std::string> info;
};

// Reads "UpgradeConfig" ({"Versions": [{"Version", "Upgrade", "Force", "Info"}, ...]}): the first
// entry whose "Version" equals `appVersion`, or none when no entry names it. A text that is not
// JSON, "Versions" missing or not an array, or an entry up to the match that is not an object or
// has no "Version" text is an error. "Upgrade" and "Force" that are not booleans read as false,
// an "Info" that is not a text as absent. Never throws.
std::expected<std::optional<UpgradeEntry>, platform::Error> SelectUpgradeEntry(
    std::string_view text, std::string_view appVersion);

}  // namespace quillo
