/*
 * Offers a debug-only button that passes a level without playing it and then goes to the lobby
 * scene again.
 */
#include "game/lobby/LobbyBottomAreaUI.h"

#include "engine/core/Node.h"
#include "game/config/BuildConfig.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LobbyBottomAreaUI::Awake() {
    engine::Node* button = FindRequired(GetNode(), "LevelPassButton", "LobbyBottomAreaUI");
    if (!button) return;
    levelPass_ = button;
    button->SetActive(BuildConfig::Type() == BuildType::Debug);
    button->GetOrAddComponent<LumoButton>()->onClick.AddListener(
        *this, [self = engine::Handle<LobbyBottomAreaUI>(this)] {
            if (LobbyBottomAreaUI* bottom = self.Get()) bottom->OnLevelPassClick();
        });
}

void LobbyBottomAreaUI::OnLevelPassClick() {
    // The handler is public and is bound in other builds too, where the button is merely hidden,
    // so the build type is checked again.
    if (BuildConfig::Type() != BuildType::Debug) return;
    LevelProgressManager& progress = LevelProgressManager::Instance();
    // LevelPassed takes the stars but no level, so the current level must be set first.
    progress.SetCurLevel(progress.GetTotalPassed());
    progress.LevelPassed(3);
    if (WindowManager* window = WindowManager::Instance()) window->GoToScene(SceneID::SceneLobby);
}

}  // namespace quillo
