/*
 * Joins a compile-time macro and two streaming assets into one dotted version text; an asset that
 * cannot be read leaves its preset value in place.
 */
#include "game/config/AppVersion.h"

#include <cstdint>
#include <cstdlib>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/StreamingAssets.h"
#include "game/config/ParseUtil.h"

namespace quillo {

std::string AppVersion::ApplicationVersion() {
    return QUILLO_APP_VERSION;
}

std::string AppVersion::GetFullVersion() {
    std::string versionNo = "0";
    if (auto text = engine::StreamingAssets::ReadAllText("VersionNo.txt")) versionNo = *text;

    std::int32_t buildNo = 0;
    if (auto text = engine::StreamingAssets::ReadAllText("BuildNo.txt"))
        ParseUtil::TryParseInt(*text, buildNo, 0);
    // The remainder keeps the number's sign: -7 gives -07.
    const std::int32_t lastTwo = buildNo % 100;
    // The sign is printed apart, so the padding counts digits only: 1205 gives 05, 7 gives 07 and
    // -112 gives -12.
    const std::string build = fmt::format("{}{:02}", lastTwo < 0 ? "-" : "", std::abs(lastTwo));

    return ApplicationVersion() + "." + versionNo + "." + build;
}

}  // namespace quillo
