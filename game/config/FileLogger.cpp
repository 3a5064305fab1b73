/*
 * Formats log messages into a queue and appends them to a text file, one entry per WriteNext call.
 * ChooseFile decides which file is current and clears out old ones; Write moves on to a new file
 * when the current one has grown too large. Names and time headers use the host's local wall
 * clock. Without a current file, Write does nothing and reports success, so ChooseFile or
 * SetCurrentFile has to come first.
 */
#include "game/config/FileLogger.h"

#include <spdlog/fmt/fmt.h>
#include <fstream>

#include "engine/core/Host.h"
#include "game/config/DataPath.h"

namespace quillo {

namespace {

using LocalMicros = std::chrono::local_time<std::chrono::microseconds>;

// Month and day are padded to two digits, so 7 March 2024 gives 20240307. ChooseFile searches file
// names for this same text, so the two uses must keep one format.
std::string DateText(std::chrono::local_days day) {
    std::chrono::year_month_day ymd{day};
    return fmt::format("{}{:02}{:02}", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
}

// The file's time as the wall clock reads it. The file system keeps no creation time it can be
// relied on for, so the last write stands in for it.
LocalMicros FileTime(const std::filesystem::path& file, const engine::WallClock& wall,
                     std::error_code& ec) {
    auto written = std::filesystem::last_write_time(file, ec);
    if (ec) return {};
    // The file clock may have another epoch and finer ticks, so the time is converted to system
    // time and cut to microseconds before it becomes local.
    auto utc = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::file_clock::to_sys(written));
    return wall.ToLocal(utc);
}

}  // namespace

std::filesystem::path FileLogger::LogFolder() {
    std::filesystem::path folder = DataPath::Root() / "DebugLog";
    std::error_code ec;
    // The error is not reported here; the path is returned whether or not the folder could be
    // made.
    std::filesystem::create_directories(folder, ec);
    engine::LogInfo("Debug log folder: {}", folder.string());
    return folder;
}

std::filesystem::path FileLogger::FileNameFor(const std::filesystem::path& folder,
                                              std::chrono::local_seconds at) {
    // Splits the time into midnight and the rest: 2024-03-07 09:05:30 gives
    // DebugLog_20240307090530.txt.
    auto day = std::chrono::floor<std::chrono::days>(at);
    std::chrono::hh_mm_ss time{at - day};
    return folder / fmt::format("DebugLog_{}{:02}{:02}{:02}.txt", DateText(day),
                                time.hours().count(), time.minutes().count(),
                                time.seconds().count());
}

std::string FileLogger::FormatEntry(std::string_view message, std::string_view stackTrace,
                                    engine::LogType type) {
    return fmt::format("[MSG]:{}--\n[station]:{}-[LogType]:{}", message, stackTrace,
                       engine::LogTypeName(type));
}

std::chrono::local_time<std::chrono::microseconds> FileLogger::LocalNow() const {
    return GetHost().Wall().LocalNow();
}

void FileLogger::ChooseFile(const std::filesystem::path& folder) {
    const engine::WallClock& wall = GetHost().Wall();
    // Read once, so each file's age, today's date and the new name all rest on the same moment.
    const LocalMicros now = LocalNow();
    const std::string today = DateText(std::chrono::floor<std::chrono::days>(now));
    std::optional<std::filesystem::path> newest;
    LocalMicros newestTime{};
    std::error_code ec;
    // When the folder cannot be opened, the error code form yields an end iterator: the loop is
    // skipped and a new name is chosen.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::error_code timeError;
        LocalMicros created = FileTime(entry.path(), wall, timeError);
        // A file whose time cannot be read is neither deleted nor chosen.
        if (timeError) continue;
        // Comes before the name check, so it applies to every regular file directly in the folder,
        // whatever its name. An age of exactly 72 hours is still kept.
        if (now - created > kKeepFor) {
            std::filesystem::remove(entry.path(), timeError);
            continue;
        }
        if (entry.path().filename().string().find(today) == std::string::npos) continue;
        // Among today's files the last write time decides, not the time of day in the name.
        if (!newest || created > newestTime) {
            newest = entry.path();
            newestTime = created;
        }
    }
    // Only a name is set here; the file itself appears when Write first opens it.
    currentFile_ =
        newest ? *newest : FileNameFor(folder, std::chrono::floor<std::chrono::seconds>(now));
}

void FileLogger::Enqueue(std::string_view message, std::string_view stackTrace,
                         engine::LogType type) {
    logQueue_.push_back(FormatEntry(message, stackTrace, type));
}

std::expected<void, std::error_code> FileLogger::WriteNext() {
    if (logQueue_.empty()) return {};
    // The entry leaves the queue before the write, so it is not tried again after a failure; the
    // caller learns of that from the result.
    std::string entry = std::move(logQueue_.front());
    logQueue_.pop_front();
    return Write(entry, true, true);
}

std::expected<void, std::error_code> FileLogger::Write(std::string_view text, bool withTimeHeader,
                                                       bool withLineEnd) {
    if (text.empty()) return {};
    if (currentFile_) {
        std::error_code ec;
        // The current file may be just a name so far, hence the existence test. On an error
        // file_size returns the largest value, which would pass the comparison, so the error code
        // is tested last. The size is checked before appending, so one entry can carry a file past
        // the limit.
        if (std::filesystem::exists(*currentFile_, ec) &&
            std::filesystem::file_size(*currentFile_, ec) > kMaxFileBytes && !ec) {
            currentFile_ = FileNameFor(currentFile_->parent_path(),
                                       std::chrono::floor<std::chrono::seconds>(LocalNow()));
        }
    }
    if (!currentFile_) return {};
    // Append mode keeps earlier entries and creates the file when it is missing.
    std::ofstream out(*currentFile_, std::ios::app | std::ios::binary);
    if (!out) return std::unexpected(std::make_error_code(std::errc::io_error));
    if (withTimeHeader) {
        LocalMicros now = LocalNow();
        // Cut to milliseconds so that the subseconds print as three digits: 5.045678 s gives 05
        // and 045.
        auto millis = std::chrono::floor<std::chrono::milliseconds>(now);
        auto day = std::chrono::floor<std::chrono::days>(now);
        std::chrono::year_month_day ymd{day};
        std::chrono::hh_mm_ss time{millis - day};
        out << fmt::format("\r\n\r\n---------{}-{:02}-{:02} {:02}:{:02}:{:02} {:03}\n",
                           static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                           static_cast<unsigned>(ymd.day()), time.hours().count(),
                           time.minutes().count(), time.seconds().count(),
                           time.subseconds().count());
    }
    out << text;
    if (withLineEnd) out << '\n';
    // Closed before the check, so that errors in flushing the buffer are reported too.
    out.close();
    if (!out) return std::unexpected(std::make_error_code(std::errc::io_error));
    return {};
}

}  // namespace quillo
