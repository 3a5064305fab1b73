/*
 * Treats the registered processors as a stack whose top receives the back key. Update does nothing
 * until the key is released, then clears dead entries off the top and calls one processor at most.
 */
#include "game/frame/events/BackEventManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Host.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

namespace quillo {

BackEventManager& BackEventManager::Instance() {
    if (BackEventManager* existing = instance_.Get()) return *existing;
    engine::Host* host = engine::Host::Current();
    if (!host) throw std::logic_error("BackEventManager needs a running host");
    auto* manager = host->Root().AddChild("BackEventManager")->AddComponent<BackEventManager>();
    instance_ = manager;
    return *manager;
}

BackEventManager::BackEventManager() {
    processors_.reserve(kInitialCapacity);
}

void BackEventManager::RegisterBackProcessor(IBackEventProcessor* processor) {
    if (!processor) return;
    auto* object = dynamic_cast<engine::Object*>(processor);
    // Both a destroyed object and a processor that never was one leave life empty; isObject tells
    // them apart. A processor that is no engine object must therefore unregister before it dies.
    processors_.push_back({processor, engine::Handle<engine::Object>(object), object != nullptr});
}

void BackEventManager::UnRegisterBackProcessor(IBackEventProcessor* processor) {
    auto it = std::find_if(processors_.begin(), processors_.end(),
                           [processor](const Entry& e) { return e.processor == processor; });
    if (it != processors_.end()) processors_.erase(it);
}

void BackEventManager::Update() {
    if (processors_.empty() || !engine::Input::BackKeyReleased()) return;
    // Only the top is cleared; dead entries further down wait until they surface.
    while (!processors_.empty() && processors_.back().isObject && !processors_.back().life) {
        processors_.pop_back();
    }
    if (!processors_.empty()) processors_.back().processor->OnBackEventEnter();
}

}  // namespace quillo
