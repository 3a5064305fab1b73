#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The lobby's left column ("LeftArea"): the ad-removal button, which buys the ad removal and goes
// once the player owns it, and the shop button. Main thread only.
class LobbyLeftAreaUI final : public engine::Component {
public:
    static constexpr int kRemoveAdsGoods = 1010;

    static LobbyLeftAreaUI* Instance() { return instance_.Get(); }

    void ShowMenu(bool show);
    void Refresh();

    engine::Node* NoAd() const { return noAd_.Get(); }
    engine::Node* Shop() const { return shop_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LobbyLeftAreaUI> instance_;
    engine::Handle<engine::Node> noAd_;
    engine::Handle<engine::Node> shop_;
    std::shared_ptr<IEventListener> purchaseListener_;
};

}  // namespace quillo
