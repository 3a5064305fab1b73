#pragma once

namespace quillo {

// Whether the stores may still write their save files. Deleting the player's data closes it for
// the rest of the process, so that no store writes an old value back into a fresh "Data" folder
// before the app restarts. Main thread only.
class SaveFilesGate {
public:
    static bool WritesAllowed() { return open_; }
    static void Close() { open_ = false; }
    // A process that deleted its data restarts; only tests reopen the gate.
    static void Open() { open_ = true; }

private:
    static inline bool open_ = true;
};

}  // namespace quillo
