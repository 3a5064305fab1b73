#pragma once

#include <expected>
#include <memory>

#include "platform/Error.h"
#include "platform/Restarter.h"

namespace quillo {

// Starts the app anew from its start-up. Nothing of the running process runs after a successful
// restart, so callers save what they need first. Main thread only.
class AppRestarter {
public:
    // Returns only when the restart failed, with the reason.
    static std::expected<void, platform::Error> Restart();

    // The platform service used; re-executing the program by default. Tests put a double here.
    static void SetRestarter(std::shared_ptr<platform::Restarter> restarter);
};

}  // namespace quillo
