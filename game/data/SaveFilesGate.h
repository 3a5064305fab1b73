#pragma once

#include <atomic>
#include <mutex>
#include <optional>

#include "engine/storage/SaveWriter.h"

namespace quillo {

// Whether the stores may still write their save files. Deleting the player's data closes it for
// the rest of the process, so that no store writes an old value back into a fresh "Data" folder
// before the app restarts; a save file the app may not read closes it too, so that nothing is
// written over it. Safe from any thread: the stores load on workers and the writer thread asks
// it right before each save.
class SaveFilesGate {
public:
    static bool WritesAllowed() { return open_; }
    static void Close() { open_ = false; }
    // A process that deleted its data restarts; only tests reopen the gate, once the saves a
    // cut left waiting have been refused.
    static void Open() {
        engine::SaveWriter::FlushAll();
        std::lock_guard lock(mutex_);
        open_ = true;
        budget_.reset();
    }

    // Asked on the writer thread right before a save file is written: whether it may be. Counts
    // the write against the budget of SaveWriteCounter.
    static bool TakeWrite() {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
        if (budget_) {
            if (*budget_ <= 0) {
                open_ = false;
                return false;
            }
            --*budget_;
        }
        ++writes_;
        return true;
    }

private:
    friend class SaveWriteCounter;
    static inline std::atomic<bool> open_ = true;
    static inline std::mutex mutex_;
    static inline std::optional<int> budget_;
    static inline long writes_ = 0;
};

// For tests that cut a flow at every save, as a kill would: after the k-th save file made
// durable the gate closes, so the files hold what the first k writes left. Each call first lets
// the writer threads finish what was asked before it.
class SaveWriteCounter {
public:
    // The gate closes after `writes` more saves (0: at once).
    static void CloseAfter(int writes) {
        engine::SaveWriter::FlushAll();
        std::lock_guard lock(SaveFilesGate::mutex_);
        SaveFilesGate::open_ = true;
        SaveFilesGate::budget_ = writes;
    }
    // Saves written since the process started.
    static long Written() {
        engine::SaveWriter::FlushAll();
        std::lock_guard lock(SaveFilesGate::mutex_);
        return SaveFilesGate::writes_;
    }
    // Whether the gate is still open once the saves asked for so far are written: a cut flow
    // that reached its end.
    static bool StillOpen() {
        engine::SaveWriter::FlushAll();
        return SaveFilesGate::WritesAllowed();
    }
};

}  // namespace quillo
