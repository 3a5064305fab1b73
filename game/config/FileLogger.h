#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace quillo {

// A debug aid that can copy log messages into dated text files, "DebugLog_yyyyMMddHHmmss.txt"
// under "<data folder>/DebugLog". Start-up adds it to the long-lived service object, but it
// writes nothing by itself: only the operations below, called by hand, touch the disk. Main
// thread only (the engine hands its log notices to components on the main thread).
class FileLogger final : public engine::Component {
public:
    static constexpr std::uintmax_t kMaxFileBytes = 104'857'600;
    static constexpr std::chrono::hours kKeepFor{72};

    // DataPath::Root() / "DebugLog", created when missing; the path goes to the engine's log.
    static std::filesystem::path LogFolder();
    // "<folder>/DebugLog_<year><MM><dd><HH><mm><ss>.txt" of a local time.
    static std::filesystem::path FileNameFor(const std::filesystem::path& folder,
                                             std::chrono::local_seconds at);
    // "[MSG]:<message>--\n[station]:<stack trace>-[LogType]:<type name>".
    static std::string FormatEntry(std::string_view message, std::string_view stackTrace,
                                   engine::LogType type);

    // Picks today's newest file of the folder (by the date in its name) and deletes the files
    // older than three days; without one today, a new name of now.
    void ChooseFile(const std::filesystem::path& folder);
    void SetCurrentFile(std::optional<std::filesystem::path> file) {
        currentFile_ = std::move(file);
    }
    const std::optional<std::filesystem::path>& CurrentFile() const { return currentFile_; }

    void Enqueue(std::string_view message, std::string_view stackTrace, engine::LogType type);
    std::size_t QueuedCount() const { return logQueue_.size(); }
    // Writes the oldest queued entry with the time header and a line end.
    std::expected<void, std::error_code> WriteNext();
    // Appends the text to the current file (a new file once it passes 100 MiB); nothing without
    // text or without a current file.
    std::expected<void, std::error_code> Write(std::string_view text, bool withTimeHeader,
                                               bool withLineEnd);

private:
    std::chrono::local_time<std::chrono::microseconds> LocalNow() const;

    std::deque<std::string> logQueue_;
    std::optional<std::filesystem::path> currentFile_;
};

}  // namespace quillo
