/*
 * Finds and reads files below one root folder that the whole process shares. One of the Initialize
 * calls sets the root; until then Resolve yields nothing, so Exists is false and reads fail. Every
 * read by relative name goes through Resolve, which decides whether the name stays inside the
 * root, and then through ReadFileBytes.
 */
#include "engine/assets/StreamingAssets.h"

#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/assets/PackageManifest.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Guards gRoot. It is not recursive, so IsInitialized and Root, which lock it themselves, must not
// be called while it is held.
std::mutex gMutex;
std::optional<std::filesystem::path> gRoot;

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    // On Linux this link points to the running program. If it cannot be read, the current folder
    // is used instead.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec);
    return exe.parent_path();
}

}  // namespace

std::expected<Bytes, AssetError> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::unexpected(AssetError{"cannot open " + path.string()});
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 when the seek or the stream failed, which must be caught before the value
    // becomes an unsigned size.
    if (size < 0) return std::unexpected(AssetError{"cannot read " + path.string()});
    Bytes bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        return std::unexpected(AssetError{"cannot read " + path.string()});
    }
    return bytes;
}

std::filesystem::path StreamingAssets::Locate(const std::optional<std::filesystem::path>& dir) {
    // A relative dir is made absolute now, so a later change of the current folder does not move
    // the root.
    return dir ? std::filesystem::absolute(*dir) : ExecutableFolder();
}

std::filesystem::path StreamingAssets::InitializeForPackage(
    const std::optional<std::filesystem::path>& dir, std::string_view package) {
    std::filesystem::path root = Locate(dir);
    // Must come before Exists, which resolves against the root set here. A missing manifest is
    // only logged, and the root stays set.
    Initialize(root);
    if (!Exists(std::string(package) + "/" + std::string(PackageManifest::kFileName))) {
        LogError("no asset package {} in {} (build it, or pass --assets DIR)", package,
                 root.string());
    }
    return root;
}

void StreamingAssets::Initialize(std::filesystem::path root) {
    std::lock_guard lock(gMutex);
    gRoot = std::move(root);
}

void StreamingAssets::Initialize() {
    std::lock_guard lock(gMutex);
    if (!gRoot) gRoot = ExecutableFolder();
}

bool StreamingAssets::IsInitialized() {
    std::lock_guard lock(gMutex);
    return gRoot.has_value();
}

std::filesystem::path StreamingAssets::Root() {
    std::lock_guard lock(gMutex);
    return gRoot.value_or(std::filesystem::path());
}

std::optional<std::filesystem::path> StreamingAssets::Resolve(std::string_view relative) {
    // Normalising first folds inner steps: "a/../b" becomes "b" and is accepted, while "a/../../b"
    // becomes "../b" and is refused below. This works on the text alone, without looking at the
    // disk.
    std::filesystem::path rel = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    if (!IsInitialized()) return std::nullopt;
    return Root() / rel;
}

bool StreamingAssets::Exists(std::string_view relative) {
    auto path = Resolve(relative);
    // Taking an error code makes a failed file query count as not existing instead of throwing.
    std::error_code ec;
    return path && std::filesystem::is_regular_file(*path, ec);
}

std::expected<Bytes, AssetError> StreamingAssets::ReadAllBytes(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) {
        return std::unexpected(AssetError{
            "streaming asset \"" + std::string(relative) + "\": not a name inside " +
            (IsInitialized() ? Root().string() : std::string("an uninitialised reader"))});
    }
    return ReadFileBytes(*path);
}

std::expected<std::string, AssetError> StreamingAssets::ReadAllText(std::string_view relative) {
    auto bytes = ReadAllBytes(relative);
    if (!bytes) return std::unexpected(bytes.error());
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
