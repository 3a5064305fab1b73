/*
 * Keeps the lobby's avatar picture in step with the name stored in the user cache. Awake binds the
 * image and the click, Start subscribes to avatar changes and loads the first picture, and a later
 * change event runs the same load again. The asset group used for loading lives as long as the
 * component and is released with it.
 */
#include "game/lobby/LobbyAvatar.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/DlgAssetExhibition.h"

namespace quillo {

void LobbyAvatar::Awake() {
    // Only direct children are searched, and the first match wins.
    for (engine::Node* child : GetNode().Children()) {
        if (child->Name() == "ImageAvatar") {
            picture_ = child->GetOrAddComponent<engine::Image>();
            break;
        }
    }
    if (!picture_) engine::LogError("LobbyAvatar: no \"ImageAvatar\" under {}", GetNode().Name());
    LumoButton* button = GetNode().GetOrAddComponent<LumoButton>();
    button->onClick.AddListener(*this, [self = engine::Handle<LobbyAvatar>(this)] {
        if (LobbyAvatar* avatar = self.Get()) avatar->OnClick();
    });
}

void LobbyAvatar::Start() {
    changedListener_ = LumoEventBus::Instance().AddListener<EventID::OnAvatarChanged>(
        [self = engine::Handle<LobbyAvatar>(this)] {
            if (LobbyAvatar* avatar = self.Get()) avatar->LoadAvatar();
        });
    // The event reports only later changes, so the current choice is loaded here.
    LoadAvatar();
}

void LobbyAvatar::OnDestroy() {
    // Unregistering comes first, so no change event starts a load after the release.
    if (changedListener_) changedListener_->Unregister();
    assets_.ReleaseAll();
}

void LobbyAvatar::LoadAvatar() {
    engine::Image* picture = picture_.Get();
    if (!picture) return;
    const std::string name = UserCacheData::Instance().GetAvatarCache().current_name();
    auto sprite = assets_.LoadAssetSync<engine::Sprite>("Avatar_" + name).Result();
    if (!sprite) {
        engine::LogError("LobbyAvatar: no picture \"Avatar_{}\"; the first avatar stands in", name);
        sprite = assets_.LoadAssetSync<engine::Sprite>("Avatar_" + std::string(kFallbackAvatar))
                     .Result();
    }
    // If the fallback is missing too, the picture already shown stays.
    if (sprite) picture->sprite = std::move(sprite);
}

void LobbyAvatar::OnClick() {
    if (DialogManager* dialogs = DialogManager::Instance())
        dialogs->OpenDialog<DlgAssetExhibition>({}, DialogPriority::Low);
}

}  // namespace quillo
