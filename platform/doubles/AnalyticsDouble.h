#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/doubles/Answerer.h"

namespace platform {

// Keeps every event in memory; the dependency check answers with a settable status.
class AnalyticsDouble final : public AnalyticsService {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit AnalyticsDouble(Executor& completions, const engine::Clock* clock = nullptr)
        : answers_(completions, clock) {}

    Answerer& Answers() { return answers_; }
    void SetDependencyStatus(DependencyStatus status) { status_ = status; }
    int DependencyChecks() const { return checks_; }

    void CheckDependencies(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    std::vector<Event> Events() const;
    std::vector<std::string> EventNames() const;
    void Clear();

private:
    DependencyStatus status_ = DependencyStatus::Available;
    int checks_ = 0;
    mutable std::mutex mutex_;  // events may be logged from a worker's continuation
    std::vector<Event> events_;
    Answerer answers_;
};

}  // namespace platform
