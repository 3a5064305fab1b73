#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/AssetError.h"
#include "engine/storage/Bytes.h"

namespace engine {

// Read-only files shipped with the app: "VersionNo.txt", "BuildNo.txt" and the built-in bundle
// copies, one folder per package ("DefaultPackage/..."). Names are relative to the root and may
// not leave it.
class StreamingAssets {
public:
    // Built-in bundles sit in a folder per package directly under the root.
    static constexpr std::string_view kBuiltinBundleFolder = "";

    // `dir` when given, else the folder of the running executable.
    static std::filesystem::path Locate(const std::optional<std::filesystem::path>& dir);

    // For the app's start: the reader at Locate(dir), with an error logged when the package's
    // manifest is not there. Returns the root.
    static std::filesystem::path InitializeForPackage(
        const std::optional<std::filesystem::path>& dir, std::string_view package);
    static void Initialize(std::filesystem::path root);
    // Keeps a root chosen earlier; otherwise the executable's folder.
    static void Initialize();
    static bool IsInitialized();
    static std::filesystem::path Root();

    static bool Exists(std::string_view relative);
    static std::expected<Bytes, AssetError> ReadAllBytes(std::string_view relative);
    static std::expected<std::string, AssetError> ReadAllText(std::string_view relative);

    // The file's full path, or nothing when the name is absolute or climbs out with "..".
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
};

// Reads a whole file from disk.
std::expected<Bytes, AssetError> ReadFileBytes(const std::filesystem::path& path);

}  // namespace engine
