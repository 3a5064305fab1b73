/*
 * Writes each message to spdlog, then calls the registered listeners on the thread that logged.
 * Listeners live in an immutable list behind a mutex: adding or removing one publishes a new list,
 * and LogMessage calls from a snapshot without holding the lock. A flag per thread keeps listeners
 * that log from recursing.
 */
#include "engine/core/Log.h"

#include <exception>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

struct Entry {
    LogListenerId id;
    LogListener fn;
};
using List = std::vector<Entry>;

// Copy on write: logging takes a snapshot and calls listeners outside the lock, so a listener
// may add or remove listeners, or log, without deadlock.
struct Listeners {
    std::mutex mutex;
    std::shared_ptr<const List> list = std::make_shared<const List>();
    LogListenerId nextId = 1;
};

Listeners& State() {
    // Built on first use, so logging from another file's static initialiser works.
    static Listeners state;
    return state;
}

thread_local bool tInsideListener = false;

spdlog::level::level_enum LevelOf(LogType type) {
    switch (type) {
        case LogType::Log:
            return spdlog::level::info;
        case LogType::Warning:
            return spdlog::level::warn;
        case LogType::Exception:
            return spdlog::level::critical;
        // Error, Assert and values outside the enum all end up as err.
        case LogType::Error:
        case LogType::Assert:
            break;
    }
    return spdlog::level::err;
}

}  // namespace

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void LogMessage(LogType type, std::string message) {
    spdlog::log(LevelOf(type), "{}", message);
    // A message logged inside a listener reaches spdlog but no listener at all. Other threads are
    // unaffected, since the flag is thread_local.
    if (tInsideListener) return;
    std::shared_ptr<const List> list;
    {
        std::lock_guard lock(State().mutex);
        // A listener removed after this copy may still get this message.
        list = State().list;
    }
    if (list->empty()) return;
    tInsideListener = true;
    for (const Entry& entry : *list) {
        try {
            // Exceptions are caught for each listener, so one that throws does not keep the
            // message from the rest.
            entry.fn(message, type);
        } catch (const std::exception& e) {
            spdlog::error("log listener threw: {}", e.what());
        } catch (...) {
            spdlog::error("log listener threw");
        }
    }
    tInsideListener = false;
}

LogListenerId AddLogListener(LogListener listener) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<List>(*state.list);
    LogListenerId id = state.nextId++;
    next->push_back({id, std::move(listener)});
    state.list = std::move(next);
    return id;
}

void RemoveLogListener(LogListenerId id) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    auto next = std::make_shared<List>(*state.list);
    std::erase_if(*next, [id](const Entry& e) { return e.id == id; });
    state.list = std::move(next);
}

void LogCurrentException(std::string_view source) {
    try {
        // Rethrows the active exception to recover its type; with none active, this would end the
        // program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        LogMessage(LogType::Exception, fmt::format("{}: {}", source, e.what()));
    } catch (...) {
        LogMessage(LogType::Exception, fmt::format("{}: unknown exception", source));
    }
}

}  // namespace engine
