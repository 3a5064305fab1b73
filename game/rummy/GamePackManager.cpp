#include "game/rummy/GamePackManager.h"

namespace quillo {

void GamePackManager::CollectPack() {}

void GamePackManager::PackGot() {}

}  // namespace quillo
