#include "game/rummy/GameSceneLauncher.h"

#include <string>
#include <string_view>

#include "game/features/DlgCongratulation.h"
#include "game/features/DlgShop.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameLeaveConfirm.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameSetting.h"
#include "game/rummy/DlgGameWin.h"

namespace quillo {
namespace {

constexpr std::string_view kDeclareBoard = "GameBoards_DialogGameDeclare";
// What the round's end opens, kept loaded with the table so the end does not stall on them.
constexpr std::string_view kBoardParts[] = {kDeclareBoard, "GameBoards_SetGroupFrame",
                                            "GameBoards_SeqGroupFrame", DlgGameWin::kAddress,
                                            DlgGameLose::kAddress};

}  // namespace

void GameSceneLauncher::Start() {
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->RegisterDialogs<DlgGameWin>(std::string(DlgGameWin::kAddress), true);
        dialogs->RegisterDialogs<DlgGameLose>(std::string(DlgGameLose::kAddress), true);
        dialogs->RegisterDialogs<DlgGameSetting>(std::string(DlgGameSetting::kAddress), true);
        dialogs->RegisterDialogs<DlgGameDeclare>(std::string(kDeclareBoard), true);
        dialogs->RegisterDialogs<DlgGameLeaveConfirm>(std::string(DlgGameLeaveConfirm::kAddress),
                                                      true);
        // A player short of coins shops over the finished table; a purchase is shown there.
        dialogs->RegisterDialogs<DlgShop>(std::string(DlgShop::kAddress), true);
        dialogs->RegisterDialogs<DlgCongratulation>(std::string(DlgCongratulation::kAddress), true);
    }
    for (std::string_view address : kBoardParts)
        assetGroup_.LoadAssetSync<engine::Template>(address);
}

void GameSceneLauncher::OnDestroy() {
    assetGroup_.ReleaseAll();
}

}  // namespace quillo
