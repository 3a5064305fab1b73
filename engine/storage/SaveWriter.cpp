#include "engine/storage/SaveWriter.h"

#include <algorithm>
#include <map>
#include <utility>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::filesystem::path, std::weak_ptr<SaveWriter>> writers;
};

// Never destroyed: stores made static may flush their writers while the program ends.
Registry& Writers() {
    static auto* registry = new Registry;
    return *registry;
}

std::filesystem::path FolderKey(const std::filesystem::path& folder) {
    std::filesystem::path key = folder.lexically_normal();
    // "a/." normalises to "a/": the same folder as "a".
    if (!key.has_filename() && key.has_parent_path() && key != key.root_path())
        key = key.parent_path();
    return key;
}

bool IsUnder(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const auto [end, _] = std::ranges::mismatch(folder, path);
    return end == folder.end();
}

std::unexpected<StorageError> Failed(std::string message) {
    return std::unexpected(StorageError{StorageErrc::WriteFailed, std::move(message)});
}

thread_local const SaveWriter* writerOfThisThread = nullptr;

}  // namespace

SaveWriter::SaveWriter() : thread_([this](std::stop_token stop) { Run(stop); }) {}

SaveWriter::~SaveWriter() {
    Flush();
    thread_.request_stop();
    wake_.notify_all();
}

std::shared_ptr<SaveWriter> SaveWriter::ForFolder(const std::filesystem::path& folder) {
    Registry& registry = Writers();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.writers, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<SaveWriter>& slot = registry.writers[FolderKey(folder)];
    std::shared_ptr<SaveWriter> writer = slot.lock();
    if (!writer) {
        writer = std::make_shared<SaveWriter>();
        slot = writer;
    }
    return writer;
}

std::shared_ptr<SaveWriter> SaveWriter::Existing(const std::filesystem::path& folder) {
    Registry& registry = Writers();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.writers.find(FolderKey(folder));
    return found == registry.writers.end() ? nullptr : found->second.lock();
}

void SaveWriter::FlushAll() {
    std::vector<std::shared_ptr<SaveWriter>> live;
    {
        Registry& registry = Writers();
        std::lock_guard lock(registry.mutex);
        for (const auto& [folder, writer] : registry.writers)
            if (auto held = writer.lock()) live.push_back(std::move(held));
    }
    for (const auto& writer : live)
        if (writer.get() != writerOfThisThread) writer->Flush();
}

void SaveWriter::Submit(std::filesystem::path path, Bytes bytes, FolderSync folderSync, Done done,
                        Admit admit) {
    {
        std::lock_guard lock(mutex_);
        if (!waiting_.empty() && !waiting_.back().mark && waiting_.back().path == path) {
            Save& last = waiting_.back();
            last.bytes = std::move(bytes);
            last.folderSync = folderSync;
            last.admit = std::move(admit);
            if (done) last.done.push_back(std::move(done));
        } else {
            Save save{std::move(path), std::move(bytes), folderSync, {}, std::move(admit)};
            if (done) save.done.push_back(std::move(done));
            waiting_.push_back(std::move(save));
        }
    }
    wake_.notify_all();
}

void SaveWriter::WhenDurable(Done done) {
    {
        std::lock_guard lock(mutex_);
        Save mark;
        mark.mark = true;
        mark.done.push_back(std::move(done));
        waiting_.push_back(std::move(mark));
    }
    wake_.notify_all();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void SaveWriter::DropWaiting(const std::filesystem::path& under) {
    std::unique_lock lock(mutex_);
    std::erase_if(waiting_, [&](const Save& save) {
        const bool dropped = !save.mark && (under.empty() || IsUnder(save.path, under));
        if (dropped) landed_[save.path] = false;
        return dropped;
    });
    idle_.wait(lock, [this] { return !writing_; });
}

std::size_t SaveWriter::Pending() const {
    std::lock_guard lock(mutex_);
    const auto saves = std::ranges::count(waiting_, false, &Save::mark);
    return static_cast<std::size_t>(saves) + (writing_ ? 1 : 0);
}

std::expected<void, StorageError> SaveWriter::Write(Save& save) {
    if (save.mark) {
        // Everything asked for before the mark is done, and nothing after it has started.
        std::lock_guard lock(mutex_);
        const auto notOnDisk =
            std::ranges::find(landed_, false, [](const auto& file) { return file.second; });
        if (notOnDisk == landed_.end()) return {};
        return Failed("the newest save of " + notOnDisk->first.string() +
                      " failed, was refused or was dropped");
    }
    if (save.admit && !save.admit())
        return Failed("the save of " + save.path.string() + " was refused");
    return ReplaceFileAtomically(save.path, save.bytes, save.folderSync);
}

void SaveWriter::Run(std::stop_token stop) {
    writerOfThisThread = this;
    while (true) {
        Save save;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
            save = std::move(waiting_.front());
            waiting_.pop_front();
            writing_ = true;
        }
        const auto result = Write(save);
        if (!save.mark) {
            std::lock_guard lock(mutex_);
            landed_[save.path] = result.has_value();
        }
        for (const Done& done : save.done) done(result);
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
