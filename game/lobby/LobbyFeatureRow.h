#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "game/frame/events/ObjectRef.h"
#include "game/services/AdPlacements.h"

namespace quillo {

// The four features of the lobby's right column, in the order the lobby tries their unlocks.
enum class LobbyFeature { LuckyWheel = 0, DailyBonus = 1, FreeCoin = 2, CardCollect = 3 };

// One feature on the lobby's right column: everything the column needs to show its entry, make
// it wobble, unlock it once, and open its dialog. A feature that is not in the build has no row,
// so its container stays hidden, its unlock is never due and nothing of it is queued. Each
// feature builds its row in a file of its own and adds it to BuiltLobbyFeatureRows.
// Main thread only: every check runs while the lobby lives.
struct LobbyFeatureRow {
    LobbyFeature feature = LobbyFeature::LuckyWheel;

    // Names in the lobby's tree: the container shown or hidden, and the entry button inside it
    // (it gets a wobble and a red dot; its child "ImageRedPoint" is the dot).
    std::string container;
    std::string button;

    // The entry wobbles and shows its red dot while this holds (checked on the components' own
    // timers). Empty: never.
    std::function<bool()> attention;
    // The container is shown while this holds; checked when the column starts, after the unlock
    // and by Refresh. Empty: shown once the unlock condition holds and the flag is set.
    std::function<bool()> visible;

    // The unlock condition (games played) and the once-only flag of the unlock ceremony.
    std::function<bool()> unlockDue;
    std::function<bool()> flagSet;
    std::function<void()> setFlag;

    // The icon the unlock dialog flies to the column (a sprite address).
    std::string icon;
    // A feature with its own unlock dialog in place of the column's one: opens it and runs done
    // once the player is through with it; true when it opened. When set, icon is not used.
    std::function<bool(std::function<void()> done)> customUnlock;

    // The entry's click: the interstitial asked first (tag = placement name), then the dialog.
    std::optional<InterstitialScene> placement;
    std::string placementTag;
    std::type_index dialog = typeid(void);
    // The dialog's argument when the entry is clicked; empty: none.
    std::function<ObjectRef()> clickData;

    // The collect action after the unlock ceremony: the container is shown, markAutoPopped runs,
    // queued openings of `dialog` are dropped, markOpenedThisRun runs, and only then the dialog
    // opens (Low, no argument), so the auto-pop fill that follows cannot queue it again.
    std::function<void()> markAutoPopped;
    std::function<void()> markOpenedThisRun;

    // The auto-pop fill: when needAutoPop holds, markOpenedThisRun runs and `dialog` is queued
    // with this priority (no argument, no duplicate). Empty: the feature never opens by itself.
    std::function<bool()> needAutoPop;
    int autoPopPriority = 0;
};

// The rows of the features in this build.
std::vector<LobbyFeatureRow> BuiltLobbyFeatureRows();

// The rows the next lobby uses: the built ones unless `rows` holds others (a test's stand-ins).
// Kept in the start-up's services.
struct LobbyFeatureRowSource {
    std::optional<std::vector<LobbyFeatureRow>> rows;

    static std::vector<LobbyFeatureRow> Current();
};

}  // namespace quillo
