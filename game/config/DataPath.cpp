/*
 * Keeps the current data folder as the head of a linked list that is only ever added to, published
 * through one atomic pointer. Root() reads the head and computes the default only when there is
 * none, while SetRoot() puts a new head in front. Both pass the folder through Prepare first, so
 * it is made absolute and created before other threads can see it.
 */
#include "game/config/DataPath.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace quillo {
namespace {

// Every folder ever set stays allocated and linked to the one before, so a reference handed out
// by Root() never dangles and readers need no lock.
struct RootEntry {
    std::filesystem::path path;
    const RootEntry* previous = nullptr;
};

std::atomic<const RootEntry*> gRoot{nullptr};
std::once_flag gDefaultOnce;

std::filesystem::path Prepare(const std::filesystem::path& root) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    if (error) absolute = root;
    // An error from this check is not reported: create_directories sets the code anew. A failed
    // creation is only logged, and the path is returned all the same.
    if (!std::filesystem::is_directory(absolute, error)) {
        std::filesystem::create_directories(absolute, error);
        if (error)
            engine::LogWarning("DataPath: cannot create the data folder {}: {}", absolute.string(),
                               error.message());
    }
    return absolute;
}

}  // namespace

const std::filesystem::path& DataPath::Root() {
    const RootEntry* entry = gRoot.load(std::memory_order_acquire);
    if (!entry) {
        // Threads that lose the race wait here until the winner has finished, so the load below
        // finds an entry.
        std::call_once(gDefaultOnce, [] {
            auto* computed = new RootEntry{Prepare(DefaultRoot()), nullptr};
            const RootEntry* expected = nullptr;
            // A folder set meanwhile wins over the default.
            if (!gRoot.compare_exchange_strong(expected, computed, std::memory_order_acq_rel))
                delete computed;
        });
        entry = gRoot.load(std::memory_order_acquire);
    }
    return entry->path;
}

void DataPath::SetRoot(const std::filesystem::path& root) {
    auto* entry = new RootEntry{Prepare(root), gRoot.load(std::memory_order_acquire)};
    // A failed exchange writes the current head into entry->previous, so the retry links to the
    // newest entry and none drops out of the list.
    while (!gRoot.compare_exchange_weak(entry->previous, entry, std::memory_order_acq_rel,
                                        std::memory_order_acquire)) {
    }
}

std::filesystem::path DataPath::DefaultRoot(const char* xdgDataHome, const char* home) {
    // A relative value such as "data" is passed over and HOME is tried next.
    if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        return std::filesystem::path(xdgDataHome) / "quillo";
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "quillo";
    std::error_code error;
    std::filesystem::path fallback = std::filesystem::current_path(error) / "quillo-data";
    engine::LogWarning("DataPath: neither XDG_DATA_HOME nor HOME is set, using {}",
                       fallback.string());
    return fallback;
}

std::filesystem::path DataPath::DefaultRoot() {
    return DefaultRoot(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace quillo
