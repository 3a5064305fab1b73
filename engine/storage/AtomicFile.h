#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>

#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace engine {

// Whether a replace also flushes the folder, so the rename itself survives a power cut.
enum class FolderSync { On, Off };

// Replaces the file at path with bytes so that a kill at any moment leaves either the old or the
// new content: write "<path>.tmp", flush it, rename it over path, then (optionally) flush the
// folder. A failure is logged with the system's message, the temporary file is removed and the
// old file is left as it was. One writer per path at a time.
std::expected<void, StorageError> ReplaceFileAtomically(const std::filesystem::path& path,
                                                        ByteView bytes,
                                                        FolderSync folderSync = FolderSync::On);

// Reads a whole file; larger than maxBytes reads as ReadFailed rather than exhausting memory.
std::expected<Bytes, StorageError> ReadWholeFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes = 64u << 20);

// The temporary file a replace of path writes first.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace engine
