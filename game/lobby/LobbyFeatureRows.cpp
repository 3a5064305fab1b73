/*
 * Collects the feature rows the lobby's right column works from, either the built list or one set
 * in the start-up services.
 */
#include "game/lobby/LobbyFeatureRow.h"

#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {

LobbyFeatureRow LuckyWheelFeatureRow();
LobbyFeatureRow DailyBonusFeatureRow();
LobbyFeatureRow FreeCoinFeatureRow();
LobbyFeatureRow CardCollectFeatureRow();

// One line per feature in the build; the order does not matter.
std::vector<LobbyFeatureRow> BuiltLobbyFeatureRows() {
    return {
        LuckyWheelFeatureRow(),
        DailyBonusFeatureRow(),
        FreeCoinFeatureRow(),
        CardCollectFeatureRow(),
    };
}

std::vector<LobbyFeatureRow> LobbyFeatureRowSource::Current() {
    const auto& rows = LaunchContext::Instance().Services().Part<LobbyFeatureRowSource>().rows;
    // A set list replaces the built one as a whole: an empty vector that is set gives no rows at
    // all, while an unset one gives all four.
    return rows ? *rows : BuiltLobbyFeatureRows();
}

}  // namespace quillo
