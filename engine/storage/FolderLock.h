#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "engine/storage/StorageError.h"

namespace engine {

// An exclusive hold on a folder for the life of the object: flock on a lock file in it, so a
// second process (or a second hold in this one) is refused, and a killed holder lets go at once.
class FolderLock {
public:
    static constexpr std::string_view kFileName = "quillo.lock";

    // Creates the folder and its lock file when missing. InUse when another holds the folder
    // (its process id is named in the message when known), ReadFailed when the lock file cannot
    // be opened at all.
    static std::expected<FolderLock, StorageError> Take(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
