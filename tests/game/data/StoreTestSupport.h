#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/storage/Bytes.h"
#include "engine/storage/SaveWriter.h"
#include "game/data/GoodsManager.h"
#include "game/frame/events/LumoEventBus.h"

namespace quillo::test {

// A fresh data folder per test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quillo-stores-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
        path_ = pattern;
    }
    ~TempDataFolder() {
        engine::SaveWriter::FlushAll();
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// The files as the saves asked for so far left them: the writer threads finish first.
inline engine::Bytes ReadBytes(const std::filesystem::path& path) {
    engine::SaveWriter::FlushAll();
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline bool SavedFileExists(const std::filesystem::path& path) {
    engine::SaveWriter::FlushAll();
    return std::filesystem::exists(path);
}

// Keeps a data folder's writer thread busy until Release, so that every save asked for meanwhile
// waits in its queue with the others, as behind a slow disk.
class HeldWriter {
public:
    explicit HeldWriter(const std::filesystem::path& folder)
        : writer_(engine::SaveWriter::ForFolder(folder)) {
        auto held = std::make_shared<std::promise<void>>();
        std::future<void> holding = held->get_future();
        writer_->Submit(folder / "writer-hold.bin", {}, engine::FolderSync::Off,
                        [held, release = release_.get_future().share()](const auto&) {
                            held->set_value();
                            release.wait();
                        });
        holding.wait();
    }
    ~HeldWriter() { Release(); }
    HeldWriter(const HeldWriter&) = delete;
    HeldWriter& operator=(const HeldWriter&) = delete;

    void Release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

private:
    std::shared_ptr<engine::SaveWriter> writer_;
    std::promise<void> release_;
    bool released_ = false;
};

// Replaces a file behind the stores' backs, after the saves still queued for it.
inline void WriteBytes(const std::filesystem::path& path, engine::ByteView bytes) {
    engine::SaveWriter::FlushAll();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// The authored goods table of the build (its target must depend on quillo_tables).
inline void LoadBuiltGoodsTable(GoodsManager& goods) {
    const engine::Bytes bytes =
        ReadBytes(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / "lumora_tbgoods");
    ASSERT_FALSE(bytes.empty());
    goods.LoadTable(std::span<const std::uint8_t>(bytes));
}

// Steps the host's manual clock frame by frame until done() holds, giving worker threads time
// between frames; false when it never does.
inline bool RunUntil(engine::Host& host, const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
        if (done()) return true;
        host.Step(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Counts OnAssetsUpdated deliveries while it lives, on a clean bus.
class AssetEvents {
public:
    AssetEvents() {
        LumoEventBus::Instance().ClearAll();
        listener_ =
            LumoEventBus::Instance().AddListener<EventID::OnAssetsUpdated>([this] { ++count; });
    }
    ~AssetEvents() { LumoEventBus::Instance().ClearAll(); }

    int count = 0;

private:
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo::test
