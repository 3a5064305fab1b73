#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveWriter.h"

namespace engine {
namespace {

Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string Content(const std::filesystem::path& path) {
    auto bytes = ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

// A writer held on its first save until the test lets it go, so the rest of the queue can be
// arranged while it waits.
class SaveWriterTest : public ::testing::Test {
protected:
    void HoldTheWriter() {
        writer.Submit(folder.Path() / "first.d", Text("first"), FolderSync::Off,
                      [this](const auto&) {
                          held.set_value();
                          release.get_future().wait();
                      });
        held.get_future().wait();
    }
    void Record(const std::string& name) {
        std::lock_guard lock(mutex);
        order.push_back(name);
    }
    SaveWriter::Done Recording(std::string name) {
        return [this, name](const auto& result) {
            EXPECT_TRUE(result.has_value());
            Record(name);
        };
    }

    test::ScratchFolder folder;
    std::promise<void> held;
    std::promise<void> release;
    std::mutex mutex;
    std::vector<std::string> order;
    SaveWriter writer;
};

TEST_F(SaveWriterTest, SavesLandInTheOrderAskedAndALaterSaveOfAWaitingFileKeepsItsPlace) {
    HoldTheWriter();
    const auto wallet = folder.Path() / "wallet.d";
    const auto cache = folder.Path() / "cache.d";
    writer.Submit(wallet, Text("wallet 1"), FolderSync::Off, Recording("wallet 1"));
    writer.Submit(cache, Text("cache 1"), FolderSync::Off, Recording("cache 1"));
    writer.Submit(wallet, Text("wallet 2"), FolderSync::Off, Recording("wallet 2"));
    EXPECT_EQ(writer.Pending(), 3u) << "the held save and two files waiting";
    EXPECT_EQ(Content(wallet), "<none>") << "nothing of the queue is written yet";

    release.set_value();
    writer.Flush();
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_EQ(Content(wallet), "wallet 2") << "the newest bytes win";
    EXPECT_EQ(Content(cache), "cache 1");
    EXPECT_EQ(order, (std::vector<std::string>{"wallet 1", "wallet 2", "cache 1"}))
        << "the wallet kept its place ahead of the cache, both of its saves done at once";
}

TEST_F(SaveWriterTest, DroppingLeavesTheWaitingSavesUnwrittenAndTheDestructorWritesTheRest) {
    HoldTheWriter();
    const auto dropped = folder.Path() / "dropped.d";
    writer.Submit(dropped, Text("dropped"), FolderSync::Off, Recording("dropped"));
    auto dropping = std::async(std::launch::async, [this] { writer.DropWaiting(); });
    // DropWaiting waits for the save in flight; the one waiting is gone before it returns.
    while (writer.Pending() > 1) std::this_thread::yield();
    release.set_value();
    dropping.get();
    EXPECT_EQ(Content(dropped), "<none>");
    EXPECT_TRUE(order.empty());

    const auto last = folder.Path() / "last.d";
    {
        SaveWriter closing;
        closing.Submit(last, Text("last"), FolderSync::Off);
    }
    EXPECT_EQ(Content(last), "last") << "a writer that goes writes what waits first";
}

TEST_F(SaveWriterTest, AFailedSaveReportsItsErrorAndLeavesTheOldFile) {
    const auto path = folder.Path() / "save.d";
    writer.Submit(path, Text("old"), FolderSync::Off);
    writer.Flush();
    std::filesystem::create_directory(folder.Path() / "gone");
    const auto inside = folder.Path() / "gone" / "save.d";
    std::filesystem::remove(folder.Path() / "gone");
    std::promise<StorageErrc> failed;
    writer.Submit(inside, Text("new"), FolderSync::Off, [&](const auto& result) {
        failed.set_value(result ? StorageErrc::NotFound : result.error().code);
    });
    EXPECT_EQ(failed.get_future().get(), StorageErrc::WriteFailed);
    EXPECT_EQ(Content(path), "old");
}

}  // namespace
}  // namespace engine
