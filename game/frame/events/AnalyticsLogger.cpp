/*
 * Turns the game's reports into service events that all leave through Send, which holds the
 * enabled check, the missing-service check and the count. Free-form names pass through CleanName
 * first, while the service's own event constants go to Send unchanged. Parameters travel as a span
 * over a local array or vector, so they are valid only until Send returns.
 */
#include "game/frame/events/AnalyticsLogger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"

namespace quillo {
namespace {

const std::shared_ptr<platform::AnalyticsService>& Service() {
    return LaunchContext::Instance().Services().analytics;
}

}  // namespace

// Works on a copy, so the caller's text is untouched: "shop.open now" becomes "shop_open_now".
// Other characters stay as they are.
std::string AnalyticsLogger::CleanName(std::string_view name) {
    std::string cleaned(name);
    std::replace(cleaned.begin(), cleaned.end(), ' ', '_');
    std::replace(cleaned.begin(), cleaned.end(), '.', '_');
    return cleaned;
}

void AnalyticsLogger::Send(std::string_view cleanedName,
                           std::span<const platform::AnalyticsParameter> parameters) {
    if (!enabled) return;
    auto& service = Service();
    if (!service) {
        static bool warned = false;
        // exchange returns the old flag while setting it, so the warning is logged once per run
        // although each event is still dropped.
        if (!std::exchange(warned, true)) {
            engine::LogWarning("AnalyticsLogger: no analytics service is set; events are dropped");
        }
        return;
    }
    service->LogEvent(cleanedName, parameters);
    // Counted only after the hand-over, so events dropped above do not show in SentCount.
    ++sent_;
}

void AnalyticsLogger::LogEvent(std::string_view name) {
    Send(CleanName(name), {});
}

void AnalyticsLogger::LogEvent(std::string_view name, const Parameters& parameters) {
    std::string cleaned = CleanName(name);
    // Send checks this too; leaving here saves copying the map into a list that would be dropped.
    if (!enabled) return;
    std::vector<platform::AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [key, value] : parameters) list.push_back({key, value});
    Send(cleaned, list);
}

void AnalyticsLogger::LogEarnCoins(std::int64_t) {}
void AnalyticsLogger::LogSpendCoins(std::int64_t) {}
void AnalyticsLogger::StartTimedEvent(std::string_view, bool) {}
void AnalyticsLogger::EndTimedEvent(std::string_view, const Parameters&) {}

void AnalyticsLogger::LogLevelStart(int level) {
    // The level goes out as text under the level name parameter, whereas LogLevelUp sends it as an
    // integer under a different one.
    const platform::AnalyticsParameter parameters[] = {
        {std::string(platform::AnalyticsService::kParameterLevelName), std::to_string(level)}};
    Send(platform::AnalyticsService::kEventLevelStart, parameters);
}

void AnalyticsLogger::LogLevelCompleted(int level) {
    SendLevelEnd(level, 1);
}
void AnalyticsLogger::LogLevelFailed(int level) {
    SendLevelEnd(level, 0);
}

// Completed and failed levels share one event and differ only in success, 1 or 0.
void AnalyticsLogger::SendLevelEnd(int level, std::int64_t success) {
    const platform::AnalyticsParameter parameters[] = {
        {std::string(platform::AnalyticsService::kParameterLevelName), std::to_string(level)},
        {std::string(platform::AnalyticsService::kParameterSuccess), success},
    };
    Send(platform::AnalyticsService::kEventLevelEnd, parameters);
}

void AnalyticsLogger::LogLevelUp(int level) {
    const platform::AnalyticsParameter parameters[] = {
        {std::string(platform::AnalyticsService::kParameterLevel), std::int64_t{level}}};
    Send(platform::AnalyticsService::kEventLevelUp, parameters);
}

void AnalyticsLogger::LogTutorialBegin() {
    Send(platform::AnalyticsService::kEventTutorialBegin, {});
}

void AnalyticsLogger::LogTutorialComplete() {
    Send(platform::AnalyticsService::kEventTutorialComplete, {});
}

}  // namespace quillo
