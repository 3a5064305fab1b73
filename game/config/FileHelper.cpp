/*
 * Reads, writes and deletes whole files below the data folder. Each operation on a relative path
 * resolves it through GetFullPath, so a changed data root takes effect at the next call. Writing
 * goes from the producer to the folder check to the file, and a failure at any step ends in false.
 */
#include "game/config/FileHelper.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "game/config/DataPath.h"

namespace quillo {

std::expected<void, engine::StorageError> FileHelper::EnsureDirectory(
    const std::filesystem::path& fullPath) {
    const std::filesystem::path folder = fullPath.parent_path();
    // A bare file name has no folder part, so there is nothing to create.
    if (folder.empty()) return {};
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::create_directories(folder, error);
    // create_directories reports no error for a folder made by someone else meanwhile.
    if (error || !std::filesystem::is_directory(folder))
        return std::unexpected(engine::StorageError{
            engine::StorageErrc::WriteFailed,
            "cannot create the folder " + folder.string() + ": " +
                (error ? error.message() : "a file of that name is in the way")});
    return {};
}

bool FileHelper::WriteBytes(std::string_view relativePath,
                            const std::function<std::optional<engine::Bytes>()>& producer) {
    // Also true for an empty path, since all_of holds for an empty range. The parameter is
    // unsigned char because isspace is undefined for negative values.
    const bool blank = std::all_of(relativePath.begin(), relativePath.end(),
                                   [](unsigned char c) { return std::isspace(c); });
    if (blank) return false;
    // Runs before any disk access, so a producer that yields nothing leaves an existing file as it
    // was.
    const std::optional<engine::Bytes> bytes = producer();
    if (!bytes) return false;
    const std::filesystem::path path = GetFullPath(relativePath);
    if (auto folder = EnsureDirectory(path); !folder) {
        engine::LogError("FileHelper: {}", folder.error().message);
        return false;
    }
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes->data()),
                   static_cast<std::streamsize>(bytes->size()));
        // Closing flushes the buffer, so a late error such as a full disk shows in the stream
        // state tested next.
        file.close();
        if (file) return true;
    }
    engine::LogError("FileHelper: cannot write {}", path.string());
    std::error_code ignored;
    // The stream's scope has ended by now, so the file is closed before it is removed.
    std::filesystem::remove(path, ignored);
    return false;
}

void FileHelper::Delete(std::string_view relativePath) {
    std::error_code ignored;
    std::filesystem::remove(GetFullPath(relativePath), ignored);
}

bool FileHelper::Exists(std::string_view relativePath) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(GetFullPath(relativePath), ignored);
}

std::filesystem::path FileHelper::GetFullPath(std::string_view relativePath) {
    // The argument must be relative: operator/ drops the left side when the right side is
    // absolute.
    return DataPath::Root() / std::filesystem::path(relativePath);
}

std::optional<engine::Bytes> FileHelper::ReadAll(std::string_view relativePath) {
    // A missing file is a normal case and returns without a log line; only a file that exists but
    // cannot be read is logged below.
    if (!Exists(relativePath)) return std::nullopt;
    const std::filesystem::path path = GetFullPath(relativePath);
    std::ifstream file(path, std::ios::binary);
    engine::Bytes bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad() || !file.is_open()) {
        engine::LogError("FileHelper: cannot read {}", path.string());
        return std::nullopt;
    }
    return bytes;
}

}  // namespace quillo
