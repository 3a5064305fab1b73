#pragma once

#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/frame/dialogs/DialogStyle1.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

class AvatarExhibition;

// The avatar dialog ("Lobby_DialogAvatarSelector"): the chosen avatar large, and the grid of all
// avatars to choose or unlock. Leaving passes through its interstitial. Main thread only.
class DlgAssetExhibition final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogAvatarSelector";
    static constexpr std::string_view kEndTag = "LobbyAssetEnd";

    void OnBackEventEnter() override { OnCloseClick(); }
    void OnCloseClick() override;
    // The large picture; an avatar with no picture shows the first one.
    void ShowCurrentAvatar(const std::string& name);

    AvatarExhibition* Exhibition() const { return exhibition_.Get(); }
    engine::Image* CurrentAvatar() const { return current_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> current_;
    engine::Handle<AvatarExhibition> exhibition_;
    bool leaving_ = false;
    AssetGroup assets_;
};

}  // namespace quillo
