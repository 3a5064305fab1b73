#include "game/frame/startup/ILaunchModule.h"

namespace quillo {

std::string_view LaunchDependName(LaunchDepend id) {
    switch (id) {
        case LaunchDepend::None:
            return "None";
        case LaunchDepend::GoodsManager:
            return "GoodsManager";
        case LaunchDepend::UserCacheData:
            return "UserCacheData";
        case LaunchDepend::GlobalConfigManager:
            return "GlobalConfigManager";
        case LaunchDepend::RemoteConfigManager:
            return "RemoteConfigManager";
    }
    return "Unknown";
}

}  // namespace quillo
