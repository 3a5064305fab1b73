#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Bytes.h"
#include "engine/storage/StorageError.h"

namespace engine {

// The one thread that writes the save files of a data folder: write, flush, rename and the
// folder's flush happen there, in the order the saves were asked for, so a frame never waits
// for the disk.
//
// No save overtakes one asked for before it, whatever its file: after a kill the folder holds
// what some first n saves left, a state the same saves made one after the other could have left
// too, so orders across files (a pending grant dropped only after its wallet save) hold without
// barriers of their own. A save of the file that is last in the queue takes the newer bytes in
// its place; a save of a file waiting further up goes to the end, so its older bytes are still
// written first and never after the newer ones.
//
// All members are safe from any thread; completions run on the writer thread and must not wait
// for this writer.
class SaveWriter {
public:
    // Called once the save is durable (or has failed or been refused, the old file intact). A
    // save replaced while waiting completes with the one that replaced it.
    using Done = std::function<void(const std::expected<void, StorageError>&)>;
    // Asked on the writer thread right before the save is written: whether it still may be. A
    // refused save completes with WriteFailed and writes nothing.
    using Admit = std::function<bool()>;

    SaveWriter();
    // Writes everything still waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // The writer of a data folder, made at the first ask and kept while someone holds it.
    static std::shared_ptr<SaveWriter> ForFolder(const std::filesystem::path& folder);
    // The folder's writer when one is alive, else null.
    static std::shared_ptr<SaveWriter> Existing(const std::filesystem::path& folder);
    // Flushes every live writer: quit, pause, focus loss, a restart, and tests at each step.
    static void FlushAll();

    void Submit(std::filesystem::path path, Bytes bytes, FolderSync folderSync = FolderSync::On,
                Done done = {}, Admit admit = {});
    // Runs `done` once every save asked for before the call is done: with success when the
    // newest of those of every file is on disk (none failed, was refused or was dropped since
    // the last that landed). For an order across files that this folder does not hold (a
    // store's confirmation after the grant it pays for).
    void WhenDurable(Done done);
    // Returns once every save asked for before the call is durable: quit, pause, tests.
    void Flush();
    // Drops the saves still waiting for files under `under` (all when empty; their completions
    // do not run, a later WhenDurable reports them failed) and waits for the one being written:
    // the player's data is about to go.
    void DropWaiting(const std::filesystem::path& under = {});
    // Saves asked for and not yet durable, the one being written included.
    std::size_t Pending() const;

private:
    struct Save {
        std::filesystem::path path;
        Bytes bytes;
        FolderSync folderSync = FolderSync::On;
        std::vector<Done> done;
        Admit admit;
        // A WhenDurable mark rather than a save.
        bool mark = false;
    };

    void Run(std::stop_token stop);
    std::expected<void, StorageError> Write(Save& save);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<Save> waiting_;
    bool writing_ = false;
    // Per file written: whether its newest save done so far is on disk.
    std::map<std::filesystem::path, bool> landed_;
    std::jthread thread_;
};

}  // namespace engine
