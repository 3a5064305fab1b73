#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace platform {

// Reads a whole file that must not be larger than maxBytes.
std::expected<std::string, Error> ReadSmallFile(const std::filesystem::path& path,
                                                std::uintmax_t maxBytes);

// Writes a whole file through a temporary beside it, flushed and renamed over the old one, so
// a kill leaves the old or the new content. Creates the folder when missing.
std::expected<void, Error> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view content);

}  // namespace platform
