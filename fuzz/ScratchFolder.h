#pragma once

// The data folder of one fuzzer process, with "Data/" and "Data/Level/" made, removed when the
// process exits. It lies in memory where the system has /dev/shm: a disk file rewritten in place
// is flushed at every close, which at thousands of inputs a second would be most of the work.
// A run that crashed or was interrupted leaves its folder; the next run removes it.
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path* scratchFolder = nullptr;

// Removes the folders "<prefix><pid>" of processes that are gone.
inline void RemoveLeftScratch(const std::filesystem::path& base, const std::string& prefix) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        if (::kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH)
            std::filesystem::remove_all(entry.path(), ec);
    }
}

inline const std::filesystem::path& ScratchFolder(std::string_view name) {
    if (scratchFolder == nullptr) {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        const std::string prefix = "quillo-fuzz-" + std::string(name) + "-";
        RemoveLeftScratch(base, prefix);
        scratchFolder = new std::filesystem::path(base / (prefix + std::to_string(::getpid())));
        std::filesystem::create_directories(*scratchFolder / "Data/Level");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*scratchFolder, ignored);
        });
    }
    return *scratchFolder;
}

}  // namespace fuzz
