/*
 * Answers dependency checks through the Answerer and stores logged events in order. Every access
 * to the event list holds the mutex; the check count and status are outside it.
 */
#include "platform/doubles/AnalyticsDouble.h"

namespace platform {

void AnalyticsDouble::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
    ++checks_;
    // The status is fixed now, even if the answer is delivered later.
    answers_.Answer([onDone = std::move(onDone), status = status_] { onDone(status); });
}

void AnalyticsDouble::LogEvent(std::string_view name,
                               std::span<const AnalyticsParameter> parameters) {
    std::lock_guard lock(mutex_);
    // Copied because the view and span do not own what they point at.
    events_.push_back(Event{std::string(name), {parameters.begin(), parameters.end()}});
}

std::vector<AnalyticsDouble::Event> AnalyticsDouble::Events() const {
    std::lock_guard lock(mutex_);
    // Returns a copy, so the caller can walk it while other threads log.
    return events_;
}

std::vector<std::string> AnalyticsDouble::EventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const Event& event : events_) names.push_back(event.name);
    return names;
}

void AnalyticsDouble::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace platform
