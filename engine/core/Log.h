#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <spdlog/fmt/fmt.h>

namespace engine {

// The engine's message kinds, in the order the rest of the app numbers them.
enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

using LogListener = std::function<void(const std::string& message, LogType type)>;
using LogListenerId = std::uint64_t;

// Writes through spdlog and tells every listener. Safe from any thread; listeners run on the
// thread that logged and must not block. A listener that logs does not hear its own message.
void LogMessage(LogType type, std::string message);

// Listeners are kept until removed; the id 0 is never handed out.
LogListenerId AddLogListener(LogListener listener);
void RemoveLogListener(LogListenerId id);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogException(fmt::format_string<Args...> format, Args&&... args) {
    LogMessage(LogType::Exception, fmt::format(format, std::forward<Args>(args)...));
}
// Logs an Assert message when the condition does not hold; returns the condition.
template <class... Args>
bool LogAssert(bool condition, fmt::format_string<Args...> format, Args&&... args) {
    if (!condition) LogMessage(LogType::Assert, fmt::format(format, std::forward<Args>(args)...));
    return condition;
}

// Logs the exception currently being handled, naming where it was caught. Call only inside a
// catch block.
void LogCurrentException(std::string_view source);

// Runs fn and logs anything it throws as an Exception from source; returns false when it threw.
template <class F>
bool InvokeGuarded(std::string_view source, F&& fn) {
    try {
        std::forward<F>(fn)();
        return true;
    } catch (...) {
        LogCurrentException(source);
        return false;
    }
}

}  // namespace engine
