#include "game/frame/startup/LaunchContext.h"

#include "game/frame/startup/StartupServices.h"

namespace quillo {

LaunchContext& LaunchContext::Instance() {
    static LaunchContext context;
    return context;
}

StartupServices& LaunchContext::Services() {
    if (services_) return *services_;
    static StartupServices spare;
    return spare;
}

}  // namespace quillo
