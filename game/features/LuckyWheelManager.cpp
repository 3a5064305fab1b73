#include "game/features/LuckyWheelManager.h"

#include "game/config/TableAssetLoad.h"

namespace quillo {

LuckyWheelManager& LuckyWheelManager::Instance() {
    static LuckyWheelManager instance(&LoadTableAssetAsync);
    return instance;
}

}  // namespace quillo
