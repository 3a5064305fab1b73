#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The face of the banner for the rest of the game: a screen says a banner may be shown now, and
// this decides by itself whether the banner is loaded, shown at the bottom or hidden, again on
// every banner load, ban change, purchase and strategy change. A long-lived component added
// once at start-up. Main thread only.
class BannerAdBehaviour final : public engine::Component {
public:
    static BannerAdBehaviour* Instance() { return instance_.Get(); }

    // One more request to show; the refresh follows in the next update.
    void ShowBanner();
    void Refresh();

    int ShowRequests() const { return showRequests_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnPurchaseSucceeded(const std::string& productId);

    static inline engine::Handle<BannerAdBehaviour> instance_;
    // Only rises.
    int showRequests_ = 0;
    std::vector<std::shared_ptr<IEventListener>> listeners_;
};

}  // namespace quillo
