#pragma once

#include <expected>
#include <string>

#include "engine/render/MediaError.h"

namespace engine {

class Host;

// Draws what the host's screen shows now with the software renderer and saves it as PNG; the
// same tree gives the same file on every run.
std::expected<void, MediaError> SaveScreenshot(Host& host, const std::string& path);

}  // namespace engine
