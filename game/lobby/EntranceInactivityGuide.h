#pragma once

#include <memory>

#include "game/frame/events/IEventListener.h"
#include "game/frame/guide/IdleFingerHint.h"

namespace quillo {

// The idle finger of a lobby page ("InactivityGuide"): only the page in the foreground detects,
// and a banner shown or hidden counts as a touch. Main thread only.
class EntranceInactivityGuide final : public IdleFingerHint {
public:
    template <class T>
    void StartDetect(T& target) {
        BeginDetect(TargetOf(target));
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<IEventListener> bannerListener_;
};

}  // namespace quillo
