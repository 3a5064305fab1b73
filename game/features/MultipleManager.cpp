#include "game/features/MultipleManager.h"

#include "game/config/TableAssetLoad.h"

namespace quillo {

MultipleManager& MultipleManager::Instance() {
    static MultipleManager instance(&LoadTableAssetAsync);
    return instance;
}

}  // namespace quillo
