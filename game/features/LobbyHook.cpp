/*
 * Looks the hook up in the launch services at each call and keeps no copy.
 */
#include "game/features/LobbyHook.h"

#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {

LobbyHook& LobbyHook::Current() {
    return LaunchContext::Instance().Services().Part<LobbyHook>();
}

}  // namespace quillo
