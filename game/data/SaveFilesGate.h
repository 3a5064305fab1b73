#pragma once

#include <atomic>
#include <optional>

namespace quillo {

// Whether the stores may still write their save files. Deleting the player's data closes it for
// the rest of the process, so that no store writes an old value back into a fresh "Data" folder
// before the app restarts; a save file the app may not read closes it too, so that nothing is
// written over it. Closing is safe from any thread (stores load on workers); the rest is main
// thread only.
class SaveFilesGate {
public:
    static bool WritesAllowed() { return open_; }
    static void Close() { open_ = false; }
    // A process that deleted its data restarts; only tests reopen the gate.
    static void Open() {
        open_ = true;
        budget_.reset();
    }

    // Asked by a store right before it writes a save file: whether it may. Counts the write
    // against the budget of SaveWriteCounter.
    static bool TakeWrite() {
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
    static inline std::optional<int> budget_;
    static inline long writes_ = 0;
};

// For tests that cut a flow at every save, as a kill would: after the k-th save file write the
// gate closes, so the files hold what the first k writes left.
class SaveWriteCounter {
public:
    // The gate closes after `writes` more saves (0: at once).
    static void CloseAfter(int writes) {
        SaveFilesGate::open_ = true;
        SaveFilesGate::budget_ = writes;
    }
    // Saves written since the process started.
    static long Written() { return SaveFilesGate::writes_; }
};

}  // namespace quillo
