#include "game/frame/scenes/SceneBehaviour.h"

#include "engine/core/Log.h"
#include "game/frame/events/BackEventManager.h"

namespace quillo {

void SceneBehaviour::RunReadyAction() {
    if (!readyAction_) return;
    // A copy: the action may replace the scene, and with it this component.
    auto action = readyAction_;
    action();
}

void SceneBehaviour::Start() {
    BackEventManager::Instance().RegisterBackProcessor(this);
}

void SceneBehaviour::OnDestroy() {
    if (auto* manager = BackEventManager::Existing()) manager->UnRegisterBackProcessor(this);
}

}  // namespace quillo
