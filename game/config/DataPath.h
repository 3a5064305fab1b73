#pragma once

#include <filesystem>

namespace quillo {

// The private data folder under which every save file lives.
//
// The first request computes it once, also when several threads ask at the same time: the folder
// set by SetRoot (the command line's --data-dir), else DefaultRoot() of the environment. The
// folder is created when it is computed or set. Reads after that take no lock.
class DataPath {
public:
    // Absolute. The reference stays valid for the life of the process, also after SetRoot.
    static const std::filesystem::path& Root();

    // Points the data folder elsewhere (the command line, tests' temporary folders); a relative
    // path is taken from the working folder. Later requests of Root() return it.
    static void SetRoot(const std::filesystem::path& root);

    // $XDG_DATA_HOME/quillo when that variable holds an absolute path, else
    // $HOME/.local/share/quillo; with neither, "quillo-data" in the working folder and a warning.
    static std::filesystem::path DefaultRoot(const char* xdgDataHome, const char* home);
    static std::filesystem::path DefaultRoot();
};

}  // namespace quillo
