#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace engine {

// The one thread that writes the save files of a data folder: write, flush, rename and the
// folder's flush happen there, in the order the saves were asked for, so a frame never waits
// for the disk. A save of a file that is still waiting takes the newer bytes in its place in the
// queue (the newest bytes win, and never an older one after a newer). All members are safe from
// any thread; completions run on the writer thread.
class SaveWriter {
public:
    // Called once the save is durable (or has failed, the old file intact). A save replaced
    // while waiting completes with the one that replaced it.
    using Done = std::function<void(const std::expected<void, StorageError>&)>;

    SaveWriter();
    // Writes everything still waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void Submit(std::filesystem::path path, Bytes bytes, FolderSync folderSync = FolderSync::On,
                Done done = {});
    // Returns once every save asked for before the call is durable: quit, pause, tests.
    void Flush();
    // Drops the saves still waiting (their completions do not run) and waits for the one being
    // written: the player's data is about to go.
    void DropWaiting();
    // Saves asked for and not yet durable, the one being written included.
    std::size_t Pending() const;

private:
    struct Save {
        std::filesystem::path path;
        Bytes bytes;
        FolderSync folderSync;
        std::vector<Done> done;
    };

    void Run(std::stop_token stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Save> waiting_;
    bool writing_ = false;
    std::jthread thread_;
};

}  // namespace engine
