#include "game/rummy/GameSceneLauncher.h"

#include <set>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

#include "game/frame/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameLeaveConfirm.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameSetting.h"
#include "game/rummy/DlgGameWin.h"

namespace quillo {
namespace {

constexpr std::string_view kDeclareBoard = "GameBoards_DialogGameDeclare";
constexpr std::string_view kBoardParts[] = {kDeclareBoard, "GameBoards_SetGroupFrame",
                                            "GameBoards_SeqGroupFrame"};

void CollectSprites(const engine::Template::NodeSpec& node, std::set<std::string>& out) {
    for (const auto& component : node.components) {
        const auto sprite = component.properties.find("sprite");
        if (sprite != component.properties.end() && sprite->is_string())
            out.insert(sprite->get<std::string>());
    }
    for (const auto& child : node.children) CollectSprites(child, out);
}

}  // namespace

void GameSceneLauncher::Start() {
    if (DialogManager* dialogs = DialogManager::Instance()) {
        dialogs->RegisterDialogs<DlgGameWin>(std::string(DlgGameWin::kAddress), true);
        dialogs->RegisterDialogs<DlgGameLose>(std::string(DlgGameLose::kAddress), true);
        dialogs->RegisterDialogs<DlgGameSetting>(std::string(DlgGameSetting::kAddress), true);
        dialogs->RegisterDialogs<DlgGameDeclare>(std::string(kDeclareBoard), true);
        dialogs->RegisterDialogs<DlgGameLeaveConfirm>(std::string(DlgGameLeaveConfirm::kAddress),
                                                      true);
    }
    for (std::string_view address : kBoardParts)
        assetGroup_.LoadAssetSync<engine::Template>(address);
}

void GameSceneLauncher::OnDestroy() {
    assetGroup_.ReleaseAll();
}

}  // namespace quillo
