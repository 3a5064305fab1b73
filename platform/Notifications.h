#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"

namespace platform {

struct NotificationRequest {
    std::string title;
    std::string body;
    std::chrono::local_seconds fireTime{};  // local wall-clock time
    std::optional<int> badgeNumber;
    bool reschedule = false;  // kept with the entry, as the phone keeps it
};

struct ScheduledNotification {
    std::int32_t id = 0;
    NotificationRequest request;
};

// Local notifications of the device.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    // Sets the service up; the answer (true when usable) comes through the executor, never
    // inside the call.
    virtual void Initialize(std::function<void(bool ok)> onDone) = 0;
    virtual bool IsInitialized() const = 0;

    // Schedules one notification and returns its id (positive); an error when the service is
    // not initialised or cannot keep it.
    virtual std::expected<std::int32_t, Error> Schedule(const NotificationRequest& request) = 0;
    // An id that is not pending changes nothing.
    virtual void Cancel(std::int32_t id) = 0;
    virtual void CancelAll() = 0;
    // Pending notifications in the order they were scheduled.
    virtual std::vector<ScheduledNotification> Pending() const = 0;
};

// "2024-05-01T13:00:00": the text form of a local time used in files and logs.
std::string LocalTimeText(std::chrono::local_seconds time);
std::optional<std::chrono::local_seconds> ParseLocalTimeText(std::string_view text);

}  // namespace platform
