#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillo {

enum class BuildType : std::int32_t { None = 0, Release = 1, Debug = 2, PreRelease = 3 };

// The build switches. Each starts at this build's compile-time value; the command line may
// override the type and the auto-play switch before the game starts, so one binary also runs the
// headless auto-played game. Nothing else writes them: the player and the remote configuration
// cannot. Safe to read from any thread.
class BuildConfig {
public:
    static constexpr BuildType kDefaultType = BuildType::Release;
    static constexpr bool kDefaultAutoPlay = false;
    static constexpr bool kDefaultDebugDump = true;

    static BuildType Type();
    // The robots play the human seat and dialogs press their default buttons by themselves.
    static bool AutoPlay();
    // Lets the card table build its diagnostic texts of hands, groupings and deals.
    static bool DebugDump();

    static void SetType(BuildType type);
    static void SetAutoPlay(bool autoPlay);

    // "None", "Release", "Debug" or "PreRelease"; nothing for any other text.
    static std::optional<BuildType> ParseBuildType(std::string_view name);
};

}  // namespace quillo
