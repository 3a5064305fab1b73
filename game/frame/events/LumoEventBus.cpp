/*
 * Keeps the table from event id to handler chain and does the part of the bus that needs no
 * payload types. The templates in the header pass a type index in, and these functions compare it
 * with the chain's before handing out entries, so the header's static casts to the typed entry
 * hold. Removal both erases an entry and flags it, because a running dispatch works from its own
 * copy of the chain.
 */
#include "game/frame/events/LumoEventBus.h"

#include <spdlog/fmt/fmt.h>

namespace quillo {

LumoEventBus& LumoEventBus::Instance() {
    static LumoEventBus bus;
    return bus;
}

LumoEventBus::Chain& LumoEventBus::ChainForAdd(EventID id, const HandlerType& type) {
    // Creates the entry for a new id. A new chain has no handlers, so the type check below cannot
    // throw for it.
    Chain& chain = table_[id];
    if (!chain.handlers.empty() && chain.type != type.index) {
        throw EventBusError(fmt::format("尝试添加两种不同类型的委托,委托1为{}，委托2为{}",
                                        chain.typeName(), type.name()));
    }
    // A chain emptied by removals still carries its old type, so the first handler added
    // afterwards sets it anew.
    if (chain.handlers.empty()) {
        chain.type = type.index;
        chain.typeName = type.name;
    }
    return chain;
}

LumoEventBus::Chain* LumoEventBus::ChainForRemove(EventID id, const HandlerType& type) {
    auto it = table_.find(id);
    if (it == table_.end()) return nullptr;
    Chain& chain = it->second;
    if (!chain.handlers.empty() && chain.type != type.index) {
        throw EventBusError(
            fmt::format("尝试移除不同类型的事件，事件名{},已存储的委托类型{},当前事件委托{}",
                        EventIDName(id), chain.typeName(), type.name()));
    }
    return &chain;
}

std::vector<std::shared_ptr<LumoEventBus::Entry>> LumoEventBus::Snapshot(EventID id,
                                                                         const HandlerType& type,
                                                                         bool typedForm) const {
    auto it = table_.find(id);
    if (it == table_.end() || it->second.handlers.empty()) return {};
    const Chain& chain = it->second;
    if (chain.type != type.index) {
        // A dispatch without payload gets the shorter text, which leaves out the stored type.
        if (!typedForm)
            throw EventBusError(fmt::format("事件{}包含着不同类型的委托", EventIDName(id)));
        throw EventBusError(
            fmt::format("事件{}包含着不同类型的委托{}", EventIDName(id), chain.typeName()));
    }
    // The copied pointers keep entries alive and the iteration valid while handlers add or remove
    // listeners.
    return chain.handlers;
}

void LumoEventBus::Remove(Chain& chain, std::vector<std::shared_ptr<Entry>>::iterator at) {
    // A dispatch in progress may hold this entry in its snapshot; the mark keeps it from running.
    (*at)->removed = true;
    chain.handlers.erase(at);
}

void LumoEventBus::ClearListeners(EventID id, bool removeKey) {
    auto it = table_.find(id);
    if (it == table_.end()) return;
    // Flagged before clearing, so a dispatch already under way skips them too.
    for (auto& entry : it->second.handlers) entry->removed = true;
    it->second.handlers.clear();
    if (removeKey) table_.erase(it);
}

void LumoEventBus::ClearAll() {
    for (auto& [id, chain] : table_) {
        for (auto& entry : chain.handlers) entry->removed = true;
    }
    table_.clear();
}

int LumoEventBus::ListenerCount(EventID id) const {
    auto it = table_.find(id);
    return it == table_.end() ? 0 : static_cast<int>(it->second.handlers.size());
}

}  // namespace quillo
