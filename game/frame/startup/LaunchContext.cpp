#include "game/frame/startup/LaunchContext.h"

namespace quillo {

LaunchContext& LaunchContext::Instance() {
    static LaunchContext context;
    return context;
}

}  // namespace quillo
