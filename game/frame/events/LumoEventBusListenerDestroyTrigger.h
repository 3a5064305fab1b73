#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/events/IEventListener.h"

namespace quillo {

// Unregisters the handles tied to its node when the node is destroyed, in the order they were
// tied.
class LumoEventBusListenerDestroyTrigger final : public engine::Component {
public:
    ~LumoEventBusListenerDestroyTrigger() override;

    void Add(std::shared_ptr<IEventListener> handle);
    int HandleCount() const { return static_cast<int>(handles_.size()); }

protected:
    void OnDestroy() override;

private:
    void UnregisterAll();

    std::vector<std::shared_ptr<IEventListener>> handles_;
};

struct EventListenerExtensions {
    // Ties the handle to the node: it is unregistered when the node is destroyed. A null node,
    // or one already being destroyed, unregisters the handle at once.
    static void UnregisterWhenDestroyed(const std::shared_ptr<IEventListener>& handle,
                                        engine::Node* node);
};

}  // namespace quillo
