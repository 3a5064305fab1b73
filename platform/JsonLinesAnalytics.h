#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/WallClock.h"
#include "platform/Analytics.h"
#include "platform/Executor.h"
#include "platform/WorkerThreads.h"

namespace platform {

// Desktop analytics: every event becomes one JSON line appended to "analytics.jsonl" in the data
// folder, for example
//   {"time":"2024-05-01T12:00:00.250Z","event":"FirebaseStart","params":{"reason":"x","n":3}}
// Parameters keep their order. Each line is flushed at once, so a killed run loses nothing it
// logged. A log that cannot be opened is reported once and events are then dropped.
class JsonLinesAnalytics final : public AnalyticsService {
public:
    static constexpr const char* kLogFileName = "analytics.jsonl";

    JsonLinesAnalytics(const std::filesystem::path& dataFolder, Executor& completions,
                       const engine::WallClock& wallClock);

    // Answers Available from a worker thread: the desktop log needs nothing more.
    void CheckDependencies(std::function<void(DependencyStatus)> onDone) override;
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

    const std::filesystem::path& LogPath() const { return path_; }

private:
    Executor& completions_;
    const engine::WallClock& wallClock_;
    std::filesystem::path path_;
    std::mutex mutex_;
    std::ofstream out_;
    bool openFailed_ = false;
    WorkerThreads workers_;
};

}  // namespace platform
