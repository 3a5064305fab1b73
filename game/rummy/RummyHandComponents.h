#pragma once

namespace engine {
class ComponentRegistry;
}

namespace quillo {

// Registers the human's hand, its groups, group frames, frame manager and touch receiver with
// the template registry (the global one unless given), so table templates can attach them by
// type name.
void RegisterRummyHandComponents();
void RegisterRummyHandComponents(engine::ComponentRegistry& registry);

}  // namespace quillo
