/*
 * Builds the process-wide table of component types on first use and answers name lookups that
 * template parsing and building go through.
 */
#include "engine/assets/ComponentRegistry.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/ui/UiComponents.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Global() {
    // Allocated once and never deleted, so it outlives the destruction of other statics.
    static ComponentRegistry* registry = [] {
        auto* r = new ComponentRegistry();
        ReferenceCollector::Register(*r);
        RegisterUiComponents(*r);
        return r;
    }();
    return *registry;
}

void ComponentRegistry::Add(Entry entry) {
    // The key needs its own copy, because the entry holding the name is moved in the same call.
    std::string name = entry.name;
    entries_.insert_or_assign(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, entry] : entries_) names.push_back(name);
    return names;
}

}  // namespace engine
