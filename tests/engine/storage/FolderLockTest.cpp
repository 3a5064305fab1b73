/*
 * Checks that a data folder has one holder at a time, and that temporary files left by an
 * interrupted save can be told apart from real ones and removed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FolderLock.h"

namespace engine {
namespace {

TEST(FolderLockTest, OneHolderAtATimeAndTheRefusalNamesTheHolder) {
    test::ScratchFolder folder;
    const auto data = folder.Path() / "quillo";
    auto first = FolderLock::Take(data);
    // Must stop the test on failure, because the lock is moved out of this result later on.
    ASSERT_TRUE(first) << first.error().message;
    // A second open of the lock file conflicts like another process would.
    auto second = FolderLock::Take(data);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, StorageErrc::InUse);
    EXPECT_NE(second.error().message.find(data.string()), std::string::npos);
    // The holder is this same process, so the process id in the message must be our own.
    EXPECT_NE(second.error().message.find(std::to_string(::getpid())), std::string::npos);
    { const FolderLock released = std::move(*first); }
    EXPECT_TRUE(FolderLock::Take(data)) << "a holder that goes lets go";
}

TEST(FolderLockTest, EveryWriteHasATemporaryNameOfItsOwnAndLeftOnesAreCleared) {
    test::ScratchFolder folder;
    const auto path = folder.Path() / "save.d";
    // Asked for before the write, this is the name that the write then uses up.
    const auto before = TemporaryPathFor(path);
    EXPECT_NE(before.filename().string().find(std::to_string(::getpid())), std::string::npos);
    ASSERT_TRUE(ReplaceFileAtomically(path, AsBytes("one"), FolderSync::Off));
    EXPECT_NE(TemporaryPathFor(path), before) << "the next write takes another name";

    // What a kill in the middle of a save leaves; other files stay.
    std::filesystem::copy_file(path, before);
    std::filesystem::copy_file(path, folder.Path() / "keep.json");
    // The leftover carries the id of this running process and is still removed, so the clearing
    // must not run while a save in this folder is under way.
    RemoveStaleTemporaryFiles(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(before));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "keep.json"));
}

}  // namespace
}  // namespace engine
