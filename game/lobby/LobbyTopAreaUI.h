#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace quillo {

class LobbyCoinUI;
class LumoButton;

// The lobby's top bar ("TopArea"): the coin counter, the avatar, and on the room list the back
// button that leads to the first page after its interstitial. Main thread only.
class LobbyTopAreaUI final : public engine::Component {
public:
    static LobbyTopAreaUI* Instance() { return instance_.Get(); }

    // The back button in place of the avatar, or the avatar back.
    void ShowBackButton(bool show);
    void OnBackClick();

    LumoButton* BackButton() const { return back_.Get(); }
    LobbyCoinUI* Coin() const { return coin_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LobbyTopAreaUI> instance_;
    engine::Handle<LumoButton> back_;
    engine::Handle<engine::Node> avatar_;
    engine::Handle<LobbyCoinUI> coin_;
};

}  // namespace quillo
