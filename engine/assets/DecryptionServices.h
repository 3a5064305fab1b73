#pragma once

#include <expected>
#include <istream>
#include <memory>
#include <string>

#include "engine/assets/AssetBundle.h"

namespace engine {

// What the asset system hands the decryption hook for one bundle file.
struct DecryptFileInfo {
    std::string BundleName;    // as the manifest names it ("templates_base.bundle")
    std::string FileLoadPath;  // where the file would be in the bundle cache
};

// The package's hook for reading its bundle files. It turns a file into a loaded bundle, for
// example by decrypting it whole and loading it from memory. A hook that keeps a stream open
// for the bundle hands it over in managedStream; otherwise it leaves it empty. It may be called
// off the main thread.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    virtual std::expected<std::shared_ptr<AssetBundle>, AssetError> LoadAssetBundle(
        const DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) = 0;
    virtual std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(
        const DecryptFileInfo& fileInfo, std::unique_ptr<std::istream>& managedStream) = 0;
};

}  // namespace engine
