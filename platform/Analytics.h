#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};

// Outcome of the analytics service's dependency check.
enum class DependencyStatus { Available, Missing, UpdateRequired, Disabled, Other };

std::string_view DependencyStatusName(DependencyStatus status);

// The analytics side of the analytics and remote-configuration service.
class AnalyticsService {
public:
    // The service's predefined vocabulary.
    static constexpr std::string_view kEventLogin = "login";
    static constexpr std::string_view kEventLevelStart = "level_start";
    static constexpr std::string_view kEventLevelEnd = "level_end";
    static constexpr std::string_view kEventLevelUp = "level_up";
    static constexpr std::string_view kEventTutorialBegin = "tutorial_begin";
    static constexpr std::string_view kEventTutorialComplete = "tutorial_complete";
    static constexpr std::string_view kParameterLevel = "level";
    static constexpr std::string_view kParameterLevelName = "level_name";
    static constexpr std::string_view kParameterSuccess = "success";

    virtual ~AnalyticsService() = default;

    // Checks (and where it can, fixes) what the service needs; the answer comes through the
    // service's executor.
    virtual void CheckDependencies(std::function<void(DependencyStatus)> onDone) = 0;

    // Sends one event. Names and parameters are passed on as given.
    virtual void LogEvent(std::string_view name,
                          std::span<const AnalyticsParameter> parameters = {}) = 0;
};

}  // namespace platform
