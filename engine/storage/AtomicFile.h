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
// new content: write a temporary file beside it, flush it, rename it over path, then
// (optionally) flush the folder. A failure is logged with the system's message, the temporary
// file is removed and the old file is left as it was. Each write has a temporary name of its own
// (process and write number), so writers never share one.
std::expected<void, StorageError> ReplaceFileAtomically(const std::filesystem::path& path,
                                                        ByteView bytes,
                                                        FolderSync folderSync = FolderSync::On);

// Reads a whole file; larger than maxBytes reads as ReadFailed rather than exhausting memory.
std::expected<Bytes, StorageError> ReadWholeFile(const std::filesystem::path& path,
                                                 std::size_t maxBytes = 64u << 20);

// The temporary file the next replace of path in this process writes first:
// "<path>.<pid>-<n>.tmp".
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Removes the temporary files of replaces that a kill cut off in folder (not below it). Only
// while no other process writes there, such as under the data folder's lock.
void RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

}  // namespace engine
