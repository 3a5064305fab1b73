/*
 * Turns the ad enums into text. The scene functions expand the header's lists into switch cases,
 * so a scene added there gets its name here with no further edit, while the unit names are written
 * by hand.
 */
#include "game/services/AdPlacements.h"

namespace quillo {

// Quotes the member name itself: X(Declare, 18) becomes a case returning "Declare", and the number
// is ignored.
#define QUILLO_AD_ENUM_CASE(Enum, name, value) \
    case Enum::name:                           \
        return #name;

std::string InterstitialSceneName(InterstitialScene scene) {
#define QUILLO_CASE(name, value) QUILLO_AD_ENUM_CASE(InterstitialScene, name, value)
    switch (scene) { QUILLO_INTERSTITIAL_SCENES(QUILLO_CASE) }
#undef QUILLO_CASE
    return std::to_string(static_cast<std::int32_t>(scene));
}

std::string RewardedSceneName(RewardedScene scene) {
#define QUILLO_CASE(name, value) QUILLO_AD_ENUM_CASE(RewardedScene, name, value)
    switch (scene) { QUILLO_REWARDED_SCENES(QUILLO_CASE) }
#undef QUILLO_CASE
    return std::to_string(static_cast<std::int32_t>(scene));
}

#undef QUILLO_AD_ENUM_CASE

std::string InterstitialUnitName(InterstitialUnit unit) {
    switch (unit) {
        case InterstitialUnit::High:
            return "High";
        case InterstitialUnit::Middle:
            return "Middle";
        case InterstitialUnit::Low:
            return "Low";
    }
    return std::to_string(static_cast<std::int32_t>(unit));
}

}  // namespace quillo
