#pragma once

#include <expected>
#include <optional>
#include <string>

#include "engine/assets/DecryptionServices.h"
#include "engine/storage/Bytes.h"

namespace quillo {

// The asset package's decryption hook: every bundle file is stored AES-encrypted (ECB, PKCS7,
// the UTF-8 bytes of keyText as the 128-bit key) and is read and decrypted whole in memory
// before the asset system opens it from memory. The file at the load path wins; without one,
// the built-in copy among the streaming assets is read. Holds no shared state.
class AssetsDecryption : public engine::IDecryptionServices {
public:
    // Takes the bundle key of the build settings.
    AssetsDecryption();
    explicit AssetsDecryption(std::string keyText);

    std::expected<std::shared_ptr<engine::AssetBundle>, engine::AssetError> LoadAssetBundle(
        const engine::DecryptFileInfo& fileInfo,
        std::unique_ptr<std::istream>& managedStream) override;
    std::shared_ptr<engine::AssetBundleCreateRequest> LoadAssetBundleAsync(
        const engine::DecryptFileInfo& fileInfo,
        std::unique_ptr<std::istream>& managedStream) override;

    std::expected<engine::Bytes, engine::AssetError> ReadDecryptedBundle(
        const engine::DecryptFileInfo& fileInfo) const;
    static std::optional<engine::Bytes> ReadBuiltinBundle(const engine::DecryptFileInfo& fileInfo);
    // The built-in copy's path among the streaming assets: "<bundle name without its last
    // extension>_<folder holding the load path's file>.bundle" in the package's folder of
    // built-in bundles; none for a load path of fewer than three "/"-separated parts.
    static std::optional<std::string> BuiltinBundlePath(const engine::DecryptFileInfo& fileInfo);

private:
    std::string keyText;
};

}  // namespace quillo
