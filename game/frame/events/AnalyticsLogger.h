#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/Analytics.h"

namespace quillo {

// The one door through which the game reports analytics events. Event names are cleaned (every
// blank and point becomes "_") and events are dropped, not queued, until the analytics start sets
// `enabled`. Main thread only.
class AnalyticsLogger {
public:
    using Parameters = std::map<std::string, std::string>;

    // False until the analytics start has run; read directly by the ad revenue reports.
    static inline bool enabled = false;

    static std::string CleanName(std::string_view name);

    // Events handed to the service since start-up; the headless run's summary reports it.
    static std::uint64_t SentCount() { return sent_; }

    static void LogEvent(std::string_view name);
    // One string parameter per entry, in the map's order; keys are passed on uncleaned.
    static void LogEvent(std::string_view name, const Parameters& parameters);

    // Reports the service has no use for; they send nothing.
    static void LogEarnCoins(std::int64_t amount);
    static void LogSpendCoins(std::int64_t amount);
    static void StartTimedEvent(std::string_view name, bool flag);
    static void EndTimedEvent(std::string_view name, const Parameters& parameters);

    // The service's own level and tutorial events.
    static void LogLevelStart(int level);
    static void LogLevelCompleted(int level);
    static void LogLevelFailed(int level);
    static void LogLevelUp(int level);
    static void LogTutorialBegin();
    static void LogTutorialComplete();

private:
    static inline std::uint64_t sent_ = 0;

    static void Send(std::string_view cleanedName,
                     std::span<const platform::AnalyticsParameter> parameters);
    static void SendLevelEnd(int level, std::int64_t success);
};

}  // namespace quillo
