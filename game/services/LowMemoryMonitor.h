#pragma once

#include "engine/core/Component.h"

namespace quillo {

// Frees memory when the operating system reports memory pressure: unreferenced assets are
// unloaded at once and again by the window root in the next update, and the allocator hands
// its free memory back. A long-lived component added at launch; it answers from its start.
class LowMemoryMonitor final : public engine::Component {
protected:
    void OnLowMemory() override;
};

}  // namespace quillo
