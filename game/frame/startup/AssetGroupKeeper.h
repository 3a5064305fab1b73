#pragma once

#include <optional>
#include <utility>

#include "engine/core/Component.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

// Keeps the asset group through which its object's tree was loaded, and releases it with the
// object.
class AssetGroupKeeper : public engine::Component {
public:
    AssetGroup* AssetsLoader() { return assets_ ? &*assets_ : nullptr; }
    void SetAssetsLoader(AssetGroup group) { assets_ = std::move(group); }

protected:
    void OnDestroy() override {
        if (assets_) assets_->ReleaseAll();
    }

private:
    std::optional<AssetGroup> assets_;
};

}  // namespace quillo
