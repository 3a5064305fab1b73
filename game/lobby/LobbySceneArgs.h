#pragma once

namespace quillo {

// The argument object with which the rummy table's result dialogs send the player back to the
// lobby, optionally with the level start dialog queued.
struct LobbySceneArgs {
    // Entered from a won level through Next; the lobby does not act on it.
    bool afterWin = false;
    // Queue the level start dialog when the lobby's dialogs open by themselves.
    bool openLevelStart = false;
    // The level (0-based) for the level start dialog.
    int level = 0;
};

}  // namespace quillo
