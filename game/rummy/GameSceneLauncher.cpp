#include "game/rummy/GameSceneLauncher.h"

#include "game/frame/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"

namespace quillo {

void GameSceneLauncher::Start() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    dialogs->RegisterDialogs<DlgGameDeclare>("GameBoards_DialogGameDeclare", true);
}

}  // namespace quillo
