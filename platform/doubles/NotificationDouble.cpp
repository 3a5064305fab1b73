/*
 * Keeps scheduled notifications in a list; Schedule is refused until an Initialize answer with ok
 * true has run, and Cancel and CancelAll remove entries from the list.
 */
#include "platform/doubles/NotificationDouble.h"

#include <algorithm>

namespace platform {

void NotificationDouble::Initialize(std::function<void(bool ok)> onDone) {
    answers_.Answer([this, onDone = std::move(onDone), ok = initializeOk_] {
        initialized_ = ok;
        if (onDone) onDone(ok);
    });
}

std::expected<std::int32_t, Error> NotificationDouble::Schedule(
    const NotificationRequest& request) {
    if (!initialized_) return std::unexpected(Error{"notifications are not initialised"});
    if (scheduleFailure_) return std::unexpected(*scheduleFailure_);
    std::int32_t id = nextId_++;
    pending_.push_back(ScheduledNotification{id, request});
    return id;
}

void NotificationDouble::Cancel(std::int32_t id) {
    // Recorded even when no pending entry has this id, so CancelledIds() shows unknown and
    // repeated ids too.
    cancelled_.push_back(id);
    std::erase_if(pending_, [&](const auto& held) { return held.id == id; });
}

void NotificationDouble::CancelAll() {
    ++cancelAlls_;
    pending_.clear();
}

}  // namespace platform
