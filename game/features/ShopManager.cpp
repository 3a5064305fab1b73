#include "game/features/ShopManager.h"

#include "game/config/TableAssetLoad.h"

namespace quillo {

ShopManager& ShopManager::Instance() {
    static ShopManager instance(&LoadTableAssetAsync);
    return instance;
}

}  // namespace quillo
