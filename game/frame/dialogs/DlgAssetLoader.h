#pragma once

#include "game/frame/startup/AssetGroupKeeper.h"

namespace quillo {

// Keeps the asset group through which an opened dialog's template was loaded, and releases it
// with the dialog.
class DlgAssetLoader final : public AssetGroupKeeper {};

}  // namespace quillo
