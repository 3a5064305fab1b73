#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/NumberText.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// Shows the wallet's coin balance on the NumberText of its node, refreshed on every
// OnAssetsUpdated. Main thread only.
class CoinWatcherComponent final : public engine::Component {
public:
    void Refresh();
    NumberText* GetNumberText() const { return numberText_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<NumberText> numberText_;
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo
