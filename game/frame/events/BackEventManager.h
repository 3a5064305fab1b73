#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IBackEventProcessor.h"

namespace quillo {

// Hands each release of the back key (Escape, Android back) to the processor registered last,
// once per release. Dialogs and scenes register when they start and unregister when they go, so
// the newest live one gets the key. A component on its own node under the host's root, created
// on first use and kept while the app runs. Main thread only.
class BackEventManager final : public engine::Component {
public:
    static constexpr int kInitialCapacity = 16;

    static BackEventManager& Instance();
    // The manager when it exists; null before its first use and during exit.
    static BackEventManager* Existing() { return instance_.Get(); }

    BackEventManager();

    // Appends; the same processor may be registered more than once.
    void RegisterBackProcessor(IBackEventProcessor* processor);
    // Removes the first occurrence; unknown processors are ignored.
    void UnRegisterBackProcessor(IBackEventProcessor* processor);
    int ProcessorCount() const { return static_cast<int>(processors_.size()); }

protected:
    void Update() override;

private:
    struct Entry {
        IBackEventProcessor* processor;
        // Set when the processor is an engine object: one destroyed without unregistering is
        // skipped rather than called.
        engine::Handle<engine::Object> life;
        bool isObject;
    };

    static inline engine::Handle<BackEventManager> instance_;
    std::vector<Entry> processors_;
};

}  // namespace quillo
