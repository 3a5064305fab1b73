#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetPackage.h"

namespace engine {

struct AssetSystemOptions {
    // Where downloaded bundle copies would live; <streaming-assets root>/BundleCache when empty.
    std::filesystem::path cacheRoot;
};

// The process's asset packages and the default one that loads by address go to. Main thread.
class AssetSystem {
public:
    static void Initialize(AssetSystemOptions options = {});
    static bool IsInitialized();
    // Drops every package; handles already given out keep their assets but can load no more.
    static void Destroy();

    // The package of that name, created when it does not exist yet.
    static AssetPackage& CreatePackage(const std::string& name);
    static AssetPackage* GetPackage(std::string_view name);
    static void SetDefaultPackage(AssetPackage& package);
    static AssetPackage* DefaultPackage();

    // Loads from the default package; without one, the handle is failed at once.
    template <class T>
    static AssetHandle<T> LoadAssetSync(std::string_view address) {
        AssetPackage* p = DefaultPackage();
        return p ? p->LoadAssetSync<T>(address) : AssetHandle<T>(NoPackage(address));
    }
    template <class T>
    static AssetHandle<T> LoadAssetAsync(std::string_view address, int priority = 0) {
        AssetPackage* p = DefaultPackage();
        return p ? p->LoadAssetAsync<T>(address, priority) : AssetHandle<T>(NoPackage(address));
    }
    template <class T>
    static SubAssetsHandle<T> LoadSubAssetsSync(std::string_view address) {
        AssetPackage* p = DefaultPackage();
        return p ? p->LoadSubAssetsSync<T>(address) : SubAssetsHandle<T>(NoPackage(address));
    }
    template <class T>
    static SubAssetsHandle<T> LoadSubAssetsAsync(std::string_view address, int priority = 0) {
        AssetPackage* p = DefaultPackage();
        return p ? p->LoadSubAssetsAsync<T>(address, priority)
                 : SubAssetsHandle<T>(NoPackage(address));
    }

private:
    static std::shared_ptr<detail::HandleState> NoPackage(std::string_view address);
};

}  // namespace engine
