#pragma once

#include "game/services/InstallReferrerBridge.h"

namespace quillo {

// Asks the store's install-referrer service how the app was installed.
class PlayInstallReferrer {
public:
    // One request. The callback runs on the main thread at most once: with the details, with an
    // error, or not at all when there is no client or the store has no details.
    static void GetInstallReferrerInfo(InstallReferrerCallback callback);
};

}  // namespace quillo
