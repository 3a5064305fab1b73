/*
 * Holds the waiting dialogs in one vector sorted by falling priority and opens them from the
 * front. Insert keeps the order, and Update takes at most one entry per call, when the dialog
 * manager reports itself empty.
 */
#include "game/lobby/LobbySortedAutoPopManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/dialogs/DialogManager.h"

namespace quillo {

void LobbySortedAutoPopManager::Awake() {
    instance_ = this;
}

void LobbySortedAutoPopManager::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbySortedAutoPopManager::Insert(std::type_index type, int priority, ObjectRef data,
                                       bool allowDuplicate) {
    // Duplicates are judged by type alone: a refused insert leaves the waiting entry's priority
    // and data as they were.
    if (!allowDuplicate && Count(type) > 0) return;
    // With 100, 10 and 1 waiting, a new 90 lands at the end and the sort moves it to second place.
    entries_.push_back({priority, type, std::move(data)});
    // Stable, so that equals open in the order they came, although nothing relies on it.
    std::stable_sort(
        entries_.begin(), entries_.end(),
        [](const AutoPopEntry& a, const AutoPopEntry& b) { return a.priority > b.priority; });
}

void LobbySortedAutoPopManager::Remove(std::type_index type) {
    std::erase_if(entries_, [type](const AutoPopEntry& e) { return e.dialogType == type; });
}

int LobbySortedAutoPopManager::Count(std::type_index type) const {
    return static_cast<int>(std::ranges::count_if(
        entries_, [type](const AutoPopEntry& e) { return e.dialogType == type; }));
}

void LobbySortedAutoPopManager::Update() {
    if (entries_.empty()) return;
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || !dialogs->Empty()) return;
    // The entry leaves the queue before its dialog opens, so a queue change made during opening
    // cannot touch it.
    AutoPopEntry entry = std::move(entries_.front());
    entries_.erase(entries_.begin());
    // An unregistered type is dropped, since left at the front it would block everything behind
    // it.
    if (!dialogs->Registration(entry.dialogType)) {
        engine::LogWarning("LobbySortedAutoPopManager: {} is not registered; dropped",
                           entry.dialogType.name());
        return;
    }
    dialogs->OpenDialog(entry.dialogType, std::move(entry.data), DialogPriority::Low);
}

}  // namespace quillo
