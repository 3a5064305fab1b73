#pragma once

// The data folder of one fuzzer process, with "Data/" and "Data/Level/" made, removed when the
// process exits. It lies in memory where the system has /dev/shm: a disk file rewritten in place
// is flushed at every close, which at thousands of inputs a second would be most of the work.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

inline const std::filesystem::path* scratchFolder = nullptr;

inline const std::filesystem::path& ScratchFolder(std::string_view name) {
    if (scratchFolder == nullptr) {
        std::error_code ec;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
        scratchFolder = new std::filesystem::path(
            base / ("quillo-fuzz-" + std::string(name) + "-" + std::to_string(::getpid())));
        std::filesystem::create_directories(*scratchFolder / "Data/Level");
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(*scratchFolder, ignored);
        });
    }
    return *scratchFolder;
}

}  // namespace fuzz
