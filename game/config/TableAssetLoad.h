#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quillo {

// Loads a table asset through the engine's asset system, as the process-wide table owners do:
// onLoaded gets the asset's bytes, or nothing when it does not load, once the load is done. The
// handle is released after the call.
void LoadTableAssetAsync(
    std::string_view assetName,
    std::function<void(std::optional<std::span<const std::uint8_t>>)> onLoaded);

}  // namespace quillo
