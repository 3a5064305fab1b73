/*
 * Tests a background writer that queues file saves, joins some of them, and reports each outcome
 * through callbacks. Most cases first block the writer inside the callback of one save, build up a
 * queue behind it, then release it and wait with Flush before looking at the files and the
 * recorded order. The remaining cases cover the registry that shares one writer per folder, a save
 * that fails, and the host notices that must wait for the disk. Callbacks may run on another
 * thread, so results pass through a mutex, a promise or a Flush.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "engine/core/Host.h"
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
    // Returns once the writer is stuck in the callback of "first". Usable once per test, since
    // both promises can be set and read only once. The caller must set release afterwards, or the
    // writer never moves on and a Flush would not return.
    void HoldTheWriter() {
        writer.Submit(folder.Path() / "first.d", Text("first"), FolderSync::Off,
                      [this](const auto&) {
                          held.set_value();
                          release.get_future().wait();
                      });
        // Without this wait the test could queue its saves while "first" was still waiting itself,
        // and the pending counts would vary from run to run.
        held.get_future().wait();
    }
    void Record(const std::string& name) {
        std::lock_guard lock(mutex);
        order.push_back(name);
    }
    SaveWriter::Done Recording(std::string name) {
        // The name is copied into the callback because that runs after Recording has returned.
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
    // Declared last so that it is destroyed first: callbacks it still runs while closing use the
    // mutex, the order list and the promises above, and its saves need the folder.
    SaveWriter writer;
};

TEST_F(SaveWriterTest, SavesLandInTheOrderAskedAndOnlyTheLastWaitingSaveTakesNewerBytes) {
    HoldTheWriter();
    const auto wallet = folder.Path() / "wallet.d";
    const auto cache = folder.Path() / "cache.d";
    writer.Submit(wallet, Text("wallet 1"), FolderSync::Off, Recording("wallet 1"));
    writer.Submit(cache, Text("cache 1"), FolderSync::Off, Recording("cache 1"));
    writer.Submit(cache, Text("cache 2"), FolderSync::Off, Recording("cache 2"));
    // Written in wallet 1's place, it would land before cache 2, which was asked for first.
    writer.Submit(wallet, Text("wallet 2"), FolderSync::Off, Recording("wallet 2"));
    // Five saves were submitted, counting the held one. Cache 2 joins cache 1 because that is the
    // last one waiting, which leaves four.
    EXPECT_EQ(writer.Pending(), 4u) << "the held save, wallet 1, the cache once and wallet 2";
    EXPECT_EQ(Content(wallet), "<none>") << "nothing of the queue is written yet";

    release.set_value();
    writer.Flush();
    EXPECT_EQ(writer.Pending(), 0u);
    EXPECT_EQ(Content(wallet), "wallet 2") << "the newest bytes win";
    EXPECT_EQ(Content(cache), "cache 2");
    EXPECT_EQ(order, (std::vector<std::string>{"wallet 1", "cache 1", "cache 2", "wallet 2"}))
        << "the cache's two saves done at once, in the place of the first";
}

TEST_F(SaveWriterTest, AMarkReportsWhetherEverySaveBeforeItLandedAndARefusedSaveWritesNothing) {
    const auto path = folder.Path() / "save.d";
    bool admit = true;
    // Captures admit by reference, so the answer is the value at the moment the writer asks and
    // not at Submit. The flag is a plain bool, so the test changes it only after a Flush, when no
    // save is left to ask.
    const auto ask = [&] { return admit; };
    std::vector<bool> marks;
    const auto mark = [&] {
        writer.WhenDurable([&](const auto& result) {
            std::lock_guard lock(mutex);
            marks.push_back(result.has_value());
        });
    };
    HoldTheWriter();
    writer.Submit(path, Text("landed"), FolderSync::Off, {}, ask);
    mark();
    release.set_value();
    writer.Flush();
    admit = false;
    std::optional<bool> refusedOk;
    writer.Submit(
        path, Text("refused"), FolderSync::Off,
        [&](const auto& result) { refusedOk = result.has_value(); }, ask);
    writer.Flush();
    EXPECT_EQ(Content(path), "landed");
    EXPECT_EQ(refusedOk, false);
    mark();
    writer.Flush();
    admit = true;
    writer.Submit(path, Text("landed again"), FolderSync::Off, {}, ask);
    mark();
    writer.Flush();
    EXPECT_EQ(Content(path), "landed again");
    // The first mark follows a landed save, the second follows the refused one, and the third
    // comes after the same path has been saved again: true, false, true.
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true}))
        << "a file is on disk again once a newer save of it lands";
}

TEST_F(SaveWriterTest, DroppingLeavesTheWaitingSavesUnwrittenAndTheDestructorWritesTheRest) {
    HoldTheWriter();
    const auto dropped = folder.Path() / "dropped.d";
    writer.Submit(dropped, Text("dropped"), FolderSync::Off, Recording("dropped"));
    // Runs on its own thread because DropWaiting blocks until the held save ends, and that save
    // ends only when this thread sets release below.
    auto dropping = std::async(std::launch::async, [this] { writer.DropWaiting(); });
    // DropWaiting waits for the save in flight; the one waiting is gone before it returns.
    while (writer.Pending() > 1) std::this_thread::yield();
    // Releasing before the count has fallen to the held save alone could let the writer reach
    // "dropped" and write it.
    release.set_value();
    dropping.get();
    EXPECT_EQ(Content(dropped), "<none>");
    // Recording would have added a name, so an empty list shows that the callback of a dropped
    // save was not run as a success.
    EXPECT_TRUE(order.empty());

    const auto last = folder.Path() / "last.d";
    {
        // Goes out of scope without a Flush, which leaves the writing to the destructor.
        SaveWriter closing;
        closing.Submit(last, Text("last"), FolderSync::Off);
    }
    EXPECT_EQ(Content(last), "last") << "a writer that goes writes what waits first";
}

TEST_F(SaveWriterTest, DroppingUnderAFolderKeepsTheOtherSavesAndFailsTheMarkAfterThem) {
    std::filesystem::create_directory(folder.Path() / "Data");
    HoldTheWriter();
    const auto inside = folder.Path() / "Data" / "wallet.d";
    const auto beside = folder.Path() / "prefs.json";
    writer.Submit(inside, Text("inside"), FolderSync::Off);
    writer.Submit(beside, Text("beside"), FolderSync::Off);
    std::promise<bool> marked;
    writer.WhenDurable([&](const auto& result) { marked.set_value(result.has_value()); });
    auto dropping =
        std::async(std::launch::async, [&] { writer.DropWaiting(folder.Path() / "Data"); });
    while (writer.Pending() > 2) std::this_thread::yield();
    release.set_value();
    dropping.get();
    writer.Flush();
    EXPECT_EQ(Content(inside), "<none>");
    EXPECT_EQ(Content(beside), "beside");
    // The mark was queued after both saves. Although prefs.json landed, the dropped wallet.d is
    // enough to make it report failure.
    EXPECT_FALSE(marked.get_future().get()) << "a dropped save is one that did not land";
}

TEST(SaveWriterRegistry, OneWriterPerFolderWhileHeldAndFlushAllWritesEveryQueue) {
    test::ScratchFolder a;
    test::ScratchFolder b;
    auto first = SaveWriter::ForFolder(a.Path());
    EXPECT_EQ(SaveWriter::ForFolder(a.Path() / "."), first) << "the same folder, spelt apart";
    EXPECT_NE(SaveWriter::ForFolder(b.Path()), first);
    // The comparison above held b's writer only in a temporary, which ended with that statement.
    EXPECT_EQ(SaveWriter::Existing(b.Path()), nullptr) << "nobody holds b's writer any more";
    first->Submit(a.Path() / "save.d", Text("saved"), FolderSync::Off);
    SaveWriter::FlushAll();
    EXPECT_EQ(Content(a.Path() / "save.d"), "saved");
    // Gives up the last reference held here, after which the registry must no longer find a writer
    // for the folder.
    first.reset();
    EXPECT_EQ(SaveWriter::Existing(a.Path()), nullptr);
}

TEST_F(SaveWriterTest, AFailedSaveReportsItsErrorAndLeavesTheOldFile) {
    const auto path = folder.Path() / "save.d";
    writer.Submit(path, Text("old"), FolderSync::Off);
    writer.Flush();
    std::filesystem::create_directory(folder.Path() / "gone");
    const auto inside = folder.Path() / "gone" / "save.d";
    // Leaves a path whose parent folder does not exist, so the write has to fail.
    std::filesystem::remove(folder.Path() / "gone");
    std::promise<StorageErrc> failed;
    writer.Submit(inside, Text("new"), FolderSync::Off, [&](const auto& result) {
        // A success is turned into NotFound, a code other than the expected one, so a save that
        // wrongly succeeds fails the check instead of reading an error that is not there.
        failed.set_value(result ? StorageErrc::NotFound : result.error().code);
    });
    EXPECT_EQ(failed.get_future().get(), StorageErrc::WriteFailed);
    EXPECT_EQ(Content(path), "old");
}

// The notices after which the process may end wait for the queued saves. The writer is held on
// a save until a helper thread lets it go a little later, so a notice that returned at once
// would find the file not yet written.
TEST(SaveWriterNotices, PauseFocusLossAndShutdownReturnOnlyOnceTheQueuedSavesAreOnDisk) {
    struct Case {
        const char* name;
        std::function<void(Host&)> notice;
    };
    const Case cases[] = {
        {"pause", [](Host& host) { host.SetPaused(true); }},
        {"focus loss", [](Host& host) { host.SetFocused(false); }},
        {"shutdown", [](Host& host) { host.Shutdown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScratchFolder folder;
        Host host;
        auto writer = SaveWriter::ForFolder(folder.Path());
        std::promise<void> release;
        // A shared_future can be copied, as a callable kept in a std::function must be; a plain
        // future can only be moved.
        std::shared_future<void> released = release.get_future().share();
        const auto path = folder.Path() / "save.d";
        // The admission check blocks here, before any byte is written, so the file cannot exist
        // until the helper thread sets release.
        writer->Submit(path, Text("saved"), FolderSync::Off, {}, [released] {
            released.wait();
            return true;
        });
        // Declared after the promise and the writer, so the jthread joins before either of them is
        // destroyed.
        std::jthread later([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release.set_value();
        });
        // Called while the save is still blocked. It has to return only after the release about
        // 100 ms later, as the file is read straight after it with no Flush.
        c.notice(host);
        EXPECT_EQ(Content(path), "saved");
    }
}

}  // namespace
}  // namespace engine
