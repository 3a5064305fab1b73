#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "game/frame/dialogs/DialogStyle1.h"

namespace quillo {

// The argument of DlgLobbyCardCollectActive: what runs once the player has collected.
struct DlgLobbyCardCollectActiveData {
    std::function<void()> onCollect;
};

// The notice that the card collection has opened, with the player's first card pack. The pack
// is granted before the notice shows (GrantActivationPack); both its buttons only close it and
// let the lobby queue the opening. Main thread only.
class DlgLobbyCardCollectActive final : public DialogStyle1 {
public:
    static constexpr std::string_view kAddress = "Lobby_DialogLobbyCardCollectActive";
    static constexpr std::int32_t kPackId = 9003;
    static constexpr float kAutoPlayDelay = 3;

    // The first pack, under a key of its own: granted once however often it is asked for.
    static void GrantActivationPack();
    static std::string ActivationPackKey();

    void OnCollectClick();
    void OnCloseClick() override { OnCollectClick(); }
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<DlgLobbyCardCollectActiveData> data_;
    bool collected_ = false;
};

}  // namespace quillo
