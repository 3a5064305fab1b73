#include "engine/storage/SaveWriter.h"

#include <algorithm>
#include <utility>

namespace engine {

SaveWriter::SaveWriter() : thread_([this](std::stop_token stop) { Run(stop); }) {}

SaveWriter::~SaveWriter() {
    Flush();
    thread_.request_stop();
    wake_.notify_all();
}

void SaveWriter::Submit(std::filesystem::path path, Bytes bytes, FolderSync folderSync, Done done) {
    {
        std::lock_guard lock(mutex_);
        auto same = std::ranges::find(waiting_, path, &Save::path);
        if (same != waiting_.end()) {
            same->bytes = std::move(bytes);
            same->folderSync = folderSync;
            if (done) same->done.push_back(std::move(done));
        } else {
            Save save{std::move(path), std::move(bytes), folderSync, {}};
            if (done) save.done.push_back(std::move(done));
            waiting_.push_back(std::move(save));
        }
    }
    wake_.notify_all();
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void SaveWriter::DropWaiting() {
    std::unique_lock lock(mutex_);
    waiting_.clear();
    idle_.wait(lock, [this] { return !writing_; });
}

std::size_t SaveWriter::Pending() const {
    std::lock_guard lock(mutex_);
    return waiting_.size() + (writing_ ? 1 : 0);
}

void SaveWriter::Run(std::stop_token stop) {
    while (true) {
        Save save;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !waiting_.empty(); })) return;
            save = std::move(waiting_.front());
            waiting_.pop_front();
            writing_ = true;
        }
        const auto result = ReplaceFileAtomically(save.path, save.bytes, save.folderSync);
        for (const Done& done : save.done) done(result);
        {
            std::lock_guard lock(mutex_);
            writing_ = false;
        }
        idle_.notify_all();
    }
}

}  // namespace engine
