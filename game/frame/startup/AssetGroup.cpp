/*
 * Gives back loaded assets through their handles; a copied group has lists of its own, so
 * ReleaseAll empties only the copy it is called on.
 */
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

void AssetGroup::ReleaseAll() {
    for (auto& handle : assetHandles) {
        if (handle.IsValid()) handle.Release();
    }
    for (auto& handle : subAssetHandles) {
        if (handle.IsValid()) handle.Release();
    }
    assetHandles.clear();
    subAssetHandles.clear();
}

void AssetGroup::Release(engine::AssetHandleBase& handle) {
    handle.Release();
}

}  // namespace quillo
