#include "game/features/DailyBonusManager.h"

#include "game/config/TableAssetLoad.h"

namespace quillo {

DailyBonusManager& DailyBonusManager::Instance() {
    static DailyBonusManager instance(&LoadTableAssetAsync);
    return instance;
}

}  // namespace quillo
