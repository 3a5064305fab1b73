/*
 * Turns each event into one JSON line and appends it to a log file. LogEvent builds the text
 * without a lock, then opens the file on first use, writes and flushes under the mutex, so lines
 * from several threads do not mix.
 */
#include "platform/JsonLinesAnalytics.h"

#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform {
namespace {

std::string UtcText(engine::WallClock::SysTime at) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Division rounds towards zero, so times before 1970 leave a negative rest: -250 ms gives 0 s
    // and -250, corrected to -1 s and 750, which prints as 1969-12-31T23:59:59.750Z.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, millis);
    return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataFolder,
                                       Executor& completions, const engine::WallClock& wallClock)
    : completions_(completions), wallClock_(wallClock), path_(dataFolder / kLogFileName) {}

void JsonLinesAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
    workers_.Run([this, onDone = std::move(onDone)](std::stop_token) {
        completions_.Post([onDone] { onDone(DependencyStatus::Available); });
    });
}

void JsonLinesAnalytics::LogEvent(std::string_view name,
                                  std::span<const AnalyticsParameter> parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& parameter : parameters) {
        // The visit stores the value with its own JSON type. A repeated name overwrites the
        // earlier value and keeps its place.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json line;
    line["time"] = UtcText(wallClock_.UtcNow());
    line["event"] = std::string(name);
    line["params"] = std::move(params);
    // Names come from all over the game; bad UTF-8 is replaced rather than thrown on.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

    std::lock_guard lock(mutex_);
    if (!out_.is_open() && !openFailed_) {
        std::error_code ec;
        // The error is not looked at: if the folder cannot be made, the open below fails and is
        // reported.
        std::filesystem::create_directories(path_.parent_path(), ec);
        // Append mode keeps the lines of earlier runs.
        out_.open(path_, std::ios::app | std::ios::binary);
        if (!out_) {
            openFailed_ = true;
            engine::LogError("analytics: cannot open {}; events are dropped", path_.string());
        }
    }
    // The flag is never cleared, so later events do not try to open the file again.
    if (openFailed_) return;
    out_ << text << '\n';
    out_.flush();
}

}  // namespace platform
