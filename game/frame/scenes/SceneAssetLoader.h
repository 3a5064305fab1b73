#pragma once

#include "game/frame/startup/AssetGroupKeeper.h"

namespace quillo {

// Keeps the asset group through which a scene's tree was loaded, and releases it with the scene.
class SceneAssetLoader final : public AssetGroupKeeper {};

}  // namespace quillo
