#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace quillo {

// File operations for the save stores. Relative paths are taken from DataPath::Root().
class FileHelper {
public:
    // Creates the folder part of a file's full path, with every missing parent, unless it exists.
    // A folder that cannot be created is a WriteFailed error naming it.
    static std::expected<void, engine::StorageError> EnsureDirectory(
        const std::filesystem::path& fullPath);

    // Writes the producer's bytes to the relative path, creating its folder. Does nothing for a
    // blank path or when the producer yields nothing. A failed write is logged, its file removed,
    // and false returned.
    static bool WriteBytes(std::string_view relativePath,
                           const std::function<std::optional<engine::Bytes>()>& producer);
    static void Delete(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    static std::filesystem::path GetFullPath(std::string_view relativePath);

    // The parser's value of the file's bytes, or T's default when there is no file (or it cannot
    // be read, which is logged).
    template <class T>
    static T Read(std::string_view relativePath,
                  const std::function<T(engine::ByteView bytes)>& parser) {
        std::optional<engine::Bytes> bytes = ReadAll(relativePath);
        if (!bytes) return T{};
        return parser(engine::ByteView(*bytes));
    }

private:
    static std::optional<engine::Bytes> ReadAll(std::string_view relativePath);
};

}  // namespace quillo
