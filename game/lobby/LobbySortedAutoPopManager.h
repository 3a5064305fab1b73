#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/ObjectRef.h"

namespace quillo {

// One dialog waiting to open by itself in the lobby.
struct AutoPopEntry {
    int priority = 0;
    std::type_index dialogType = typeid(void);
    ObjectRef data;
};

// The lobby's dialogs that open by themselves, highest priority first, one at a time and only
// while no other dialog is open. Lives on the lobby scene's root; the queue goes with the scene.
// Main thread only.
class LobbySortedAutoPopManager final : public engine::Component {
public:
    // The live queue while a lobby is up, or null.
    static LobbySortedAutoPopManager* Instance() { return instance_.Get(); }

    template <class T>
    void InsertAutoPopDialog(int priority, ObjectRef data, bool allowDuplicate) {
        Insert(typeid(T), priority, std::move(data), allowDuplicate);
    }
    template <class T>
    void RemoveAutoPopDialog() {
        Remove(typeid(T));
    }
    template <class T>
    int GetAutoPopDialogCount() const {
        return Count(typeid(T));
    }

    void Insert(std::type_index type, int priority, ObjectRef data, bool allowDuplicate);
    void Remove(std::type_index type);
    int Count(std::type_index type) const;
    const std::vector<AutoPopEntry>& Entries() const { return entries_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<LobbySortedAutoPopManager> instance_;
    std::vector<AutoPopEntry> entries_;
};

}  // namespace quillo
