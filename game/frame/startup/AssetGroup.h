#pragma once

#include <string_view>
#include <vector>

#include "engine/assets/AssetSystem.h"

namespace quillo {

// The assets one owner (a scene, a dialog, a widget, a service) loaded by address from the
// default package, released together when the owner goes. The group keeps every handle it
// handed out until ReleaseAll, whatever its load state; the owner reads the handle's result.
// Main thread only.
class AssetGroup {
public:
    AssetGroup() {
        assetHandles.reserve(10);
        subAssetHandles.reserve(10);
    }

    template <class T>
    engine::AssetHandle<T> LoadAssetSync(std::string_view address) {
        auto handle = engine::AssetSystem::LoadAssetSync<T>(address);
        assetHandles.push_back(handle);
        return handle;
    }
    // Load priority 0; the asset arrives later through the handle.
    template <class T>
    engine::AssetHandle<T> LoadAssetAsync(std::string_view address) {
        auto handle = engine::AssetSystem::LoadAssetAsync<T>(address, 0);
        assetHandles.push_back(handle);
        return handle;
    }
    // All sub-assets of type T of one asset, such as the sprites of an atlas.
    template <class T>
    engine::SubAssetsHandle<T> LoadSubAssetsSync(std::string_view address) {
        auto handle = engine::AssetSystem::LoadSubAssetsSync<T>(address);
        subAssetHandles.push_back(handle);
        return handle;
    }
    template <class T>
    engine::SubAssetsHandle<T> LoadSubAssetsAsync(std::string_view address) {
        auto handle = engine::AssetSystem::LoadSubAssetsAsync<T>(address, 0);
        subAssetHandles.push_back(handle);
        return handle;
    }

    // Releases every still-valid handle, asset handles first, then empties both lists; the
    // group can be used again afterwards.
    void ReleaseAll();
    // Releases one handle, leaving it in the list; ReleaseAll then skips it as no longer valid.
    void Release(engine::AssetHandleBase& handle);

    const std::vector<engine::AssetHandleBase>& AssetHandles() const { return assetHandles; }
    const std::vector<engine::AssetHandleBase>& SubAssetHandles() const { return subAssetHandles; }

private:
    std::vector<engine::AssetHandleBase> assetHandles;
    std::vector<engine::AssetHandleBase> subAssetHandles;
};

}  // namespace quillo
