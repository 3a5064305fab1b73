/*
 * Finds or creates the low-storage screen's node, fills it on first showing and quits the app from
 * its button. AddTo must run first, as it sets the instance the rest of the game reaches. The
 * node's own active flag is the only record of whether the screen is shown, so
 * ShowLowOnStorageDialog can be called repeatedly.
 */
#include "game/services/LowOnStorage.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/Template.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/CanvasBinding.h"

namespace quillo {

LowOnStorage* LowOnStorage::AddTo(engine::Node& windowRoot) {
    auto* rc = windowRoot.GetComponent<engine::ReferenceCollector>();
    engine::Node* node = rc ? rc->GetTreeNode(kObjectName) : nullptr;
    // The collector's entry wins; the search by name covers a root without a collector or without
    // that entry.
    if (!node) node = windowRoot.Find(kObjectName);
    if (!node) {
        node = windowRoot.AddChild(kObjectName);
        node->SetActive(false);
    }
    LowOnStorage* screen = node->GetOrAddComponent<LowOnStorage>();
    instance_ = engine::Handle<LowOnStorage>(screen);
    return screen;
}

bool LowOnStorage::IsShown() const {
    return GetNode().ActiveSelf();
}

void LowOnStorage::ShowLowOnStorageDialog() {
    if (IsShown()) return;
    if (!content_) CreateContent();
    GetNode().SetActive(true);
    // Empty when the template could not be created; the node is active by then all the same.
    if (engine::Node* content = content_.Get()) {
        WindowManager* window = WindowManager::Instance();
        BindCanvases(*content, window ? window->topCamera.Get() : nullptr, kSortingLayer);
    }
    AnalyticsLogger::LogEvent("FullDiskStart");
}

bool LowOnStorage::CreateContent() {
    auto tree = assets_.LoadAssetSync<engine::Template>(kTemplateAddress);
    engine::Node* content = tree.InstantiateSync(&GetNode());
    if (!content) {
        engine::LogError("LowOnStorage: {} could not be created: {}", kTemplateAddress,
                         tree.Error());
        return false;
    }
    content_ = engine::Handle<engine::Node>(content);
    auto* rc = content->GetComponent<engine::ReferenceCollector>();
    auto* quit = rc ? rc->Get<engine::Button>("QuitButton") : nullptr;
    if (!quit) {
        engine::LogError("LowOnStorage: {} has no \"QuitButton\"", kTemplateAddress);
        return false;
    }
    // The listener goes through a handle, so a click after this component is gone does nothing.
    engine::Handle<LowOnStorage> self(this);
    quit->onClick.AddListener(*this, [self] {
        if (self) self->OnQuitClick();
    });
    return true;
}

void LowOnStorage::OnQuitClick() {
    AnalyticsLogger::LogEvent("FullDiskQuit");
    GetHost().Quit();
}

void LowOnStorage::OnDestroy() {
    assets_.ReleaseAll();
    // A later AddTo may have made another screen the current one, which must stay registered.
    if (instance_.Get() == this) instance_ = nullptr;
}

}  // namespace quillo
