#include "game/frame/startup/AssetsDecryption.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/BuildSecrets.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/storage/Aes.h"

namespace quillo {

namespace {

constexpr std::string_view kPackageName = "DefaultPackage";

std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

AssetsDecryption::AssetsDecryption() : keyText(engine::BuildSecrets::BundleKey) {}

AssetsDecryption::AssetsDecryption(std::string keyText) : keyText(std::move(keyText)) {}

std::optional<std::string> AssetsDecryption::BuiltinBundlePath(
    const engine::DecryptFileInfo& fileInfo) {
    std::vector<std::string_view> parts = SplitKeepingEmpty(fileInfo.FileLoadPath, '/');
    if (parts.size() < 3) return std::nullopt;
    std::string_view folder = parts[parts.size() - 2];
    std::string_view name = fileInfo.BundleName;
    if (auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name = name.substr(slash + 1);
    }
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    std::string file = std::string(name) + "_" + std::string(folder) + ".bundle";
    return (std::filesystem::path(engine::StreamingAssets::kBuiltinBundleFolder) / kPackageName /
            file)
        .string();
}

std::optional<engine::Bytes> AssetsDecryption::ReadBuiltinBundle(
    const engine::DecryptFileInfo& fileInfo) {
    auto path = BuiltinBundlePath(fileInfo);
    if (!path || !engine::StreamingAssets::Exists(*path)) return std::nullopt;
    auto bytes = engine::StreamingAssets::ReadAllBytes(*path);
    if (!bytes) return std::nullopt;
    return std::move(*bytes);
}

std::expected<engine::Bytes, engine::AssetError> AssetsDecryption::ReadDecryptedBundle(
    const engine::DecryptFileInfo& fileInfo) const {
    std::optional<engine::Bytes> encrypted;
    std::error_code ec;
    if (!fileInfo.FileLoadPath.empty() &&
        std::filesystem::is_regular_file(fileInfo.FileLoadPath, ec)) {
        auto bytes = engine::ReadFileBytes(fileInfo.FileLoadPath);
        if (!bytes) return std::unexpected(bytes.error());
        encrypted = std::move(*bytes);
    } else {
        encrypted = ReadBuiltinBundle(fileInfo);
    }
    if (!encrypted) {
        return std::unexpected(engine::AssetError{"bundle " + fileInfo.BundleName +
                                                  ": no file at " + fileInfo.FileLoadPath +
                                                  " and no built-in copy"});
    }
    // The same cipher as SecurityHelper.Decrypt, which sits a layer above the frame.
    auto plain = engine::AesEcbDecrypt(*encrypted, keyText);
    if (!plain) {
        return std::unexpected(engine::AssetError{"bundle " + fileInfo.BundleName +
                                                  " does not decrypt: " + plain.error().message});
    }
    return std::move(*plain);
}

std::expected<std::shared_ptr<engine::AssetBundle>, engine::AssetError>
AssetsDecryption::LoadAssetBundle(const engine::DecryptFileInfo& fileInfo,
                                  std::unique_ptr<std::istream>& managedStream) {
    managedStream.reset();
    auto bytes = ReadDecryptedBundle(fileInfo);
    if (!bytes) return std::unexpected(bytes.error());
    return engine::AssetBundle::LoadFromMemory(std::move(*bytes), fileInfo.BundleName);
}

std::shared_ptr<engine::AssetBundleCreateRequest> AssetsDecryption::LoadAssetBundleAsync(
    const engine::DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) {
    managedStream.reset();
    auto bytes = ReadDecryptedBundle(fileInfo);
    if (!bytes) return engine::AssetBundleCreateRequest::Failed(bytes.error());
    return engine::AssetBundleCreateRequest::FromMemory(std::move(*bytes), fileInfo.BundleName);
}

}  // namespace quillo
