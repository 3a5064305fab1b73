/*
 * Finds the two lobby pages under its node and flips between them, then tells the top, left and
 * right areas which page is in front. The direction comes from the first page's own foreground
 * state, and current_ records the result for callers such as the lobby's start flow. A chest
 * update is handed on to the first page's chest.
 */
#include "game/lobby/LobbyEntrance.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LobbyLeftAreaUI.h"
#include "game/lobby/LobbyRightAreaUI.h"
#include "game/lobby/LobbyTopAreaUI.h"
#include "game/lobby/ProgressChestUI.h"
#include "game/lobby/SecondEntrance.h"

namespace quillo {

void LobbyEntrance::Awake() {
    instance_ = this;
    if (engine::Node* first = FindRequired(GetNode(), "FirstEntrance", "LobbyEntrance"))
        first_ = first->GetOrAddComponent<FirstEntrance>();
    if (engine::Node* second = FindRequired(GetNode(), "SecondEntrance", "LobbyEntrance"))
        second_ = second->GetOrAddComponent<SecondEntrance>();
}

void LobbyEntrance::OnDestroy() {
    // A newer instance may have taken the pointer in its own Awake, so it is cleared only by its
    // current holder.
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyEntrance::SwitchEntrance() {
    FirstEntrance* first = first_.Get();
    SecondEntrance* second = second_.Get();
    LobbyTopAreaUI* top = LobbyTopAreaUI::Instance();
    LobbyLeftAreaUI* left = LobbyLeftAreaUI::Instance();
    LobbyRightAreaUI* right = LobbyRightAreaUI::Instance();
    // Needs both pages: with the second one missing, a switch lands on the first page and the side
    // menus stay shown.
    const bool toSecond = first && first->IsInForeground() && second;
    if (toSecond) {
        first->SwitchToBackground();
        second->SwitchToForeground();
        current_ = LobbyEntranceType::Second;
    } else {
        current_ = LobbyEntranceType::First;
        if (first) first->SwitchToForeground();
        if (second) second->SwitchToBackground();
    }
    if (top) top->ShowBackButton(toSecond);
    if (left) left->ShowMenu(!toSecond);
    if (right) right->ShowMenu(!toSecond);
}

void LobbyEntrance::UpdateProgressChestUI(std::function<void()> done) {
    FirstEntrance* first = first_.Get();
    ProgressChestUI* chest = first ? first->Chest() : nullptr;
    // The lobby's flow moves on from this callback, so without a chest it has to run at once.
    if (!chest) {
        if (done) done();
        return;
    }
    chest->UpdateProgress(std::move(done));
}

}  // namespace quillo
