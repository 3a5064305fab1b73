#include "game/features/FreeCoinManager.h"

#include "game/config/TableAssetLoad.h"

namespace quillo {

FreeCoinManager& FreeCoinManager::Instance() {
    static FreeCoinManager instance(&LoadTableAssetAsync);
    return instance;
}

}  // namespace quillo
