#include "game/rummy/GameSceneLauncher.h"

#include <string_view>

#include "game/frame/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"

namespace quillo {
namespace {

constexpr std::string_view kDeclareBoard = "GameBoards_DialogGameDeclare";
constexpr std::string_view kBoardParts[] = {kDeclareBoard, "GameBoards_SetGroupFrame",
                                            "GameBoards_SeqGroupFrame"};

}  // namespace

void GameSceneLauncher::Start() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->RegisterDialogs<DlgGameDeclare>(std::string(kDeclareBoard), true);
    for (std::string_view address : kBoardParts)
        assetGroup_.LoadAssetSync<engine::Template>(address);
}

void GameSceneLauncher::OnDestroy() {
    assetGroup_.ReleaseAll();
}

}  // namespace quillo
