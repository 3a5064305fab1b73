#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/config/TbTables.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// The red dot on the lobby's avatar ("ImageRedPoint"): shown while some coin-priced avatar is
// still locked and the player can pay for it. Main thread only.
class AvatarRedPoint final : public engine::Component {
public:
    static AvatarRedPoint* Instance() { return instance_.Get(); }

    void UpdateRedPoint();
    bool IfAvatarCoinUnlock() const;

    engine::Image* Dot() const { return dot_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<AvatarRedPoint> instance_;
    engine::Handle<engine::Image> dot_;
    std::shared_ptr<const TbAvatar> table_;
    std::shared_ptr<IEventListener> assetsListener_;
};

}  // namespace quillo
