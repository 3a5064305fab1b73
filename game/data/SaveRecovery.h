#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/storage/StorageError.h"

namespace quillo {

// What reading a save file found.
enum class SaveReadState {
    Ok,
    Missing,
    // There and readable, but not a whole file of ours: it may be replaced once kept aside.
    Damaged,
    // There, but the app may not read it (no permission, a folder in its place): not damage.
    CannotRead,
};

// How the stores treat a save file that does not read. A damaged file is moved aside under a
// name of its own before a fresh one is written, so no second damage takes the first copy; a
// file the app cannot read is left alone and the run goes on without saving, so no default is
// ever written over the player's file. Safe from any thread.
class SaveRecovery {
public:
    // Copies kept aside per file; the oldest goes when a new one would pass this.
    static constexpr int kKeptCopies = 3;
    // A copy is "<file>.unreadable.<n>", n counting up per file.
    static constexpr std::string_view kAsideMark = ".unreadable.";

    static SaveReadState StateOf(const engine::StorageError& error);

    // Moves the damaged file at path aside and logs once, naming the file, the copy and what the
    // store resets (`reset`, such as "levels passed reset to 0"). When it cannot be moved, saving
    // stops as for CannotRead and false is returned: the store must not write over it.
    static bool KeepAside(const std::filesystem::path& path, std::string_view relativeName,
                          std::string_view why, std::string_view reset);
    // The file is there but cannot be read: says so and closes the save files for the run.
    static void StopSaving(std::string_view relativeName, std::string_view why);

    // The copies kept aside for path, oldest first.
    static std::vector<std::filesystem::path> KeptCopies(const std::filesystem::path& path);
};

}  // namespace quillo
