/*
 * Tests EncryptedFile on real files in a scratch folder: round trips, when the key is derived,
 * nonces, damage, swapped files, a full disk, a killed writer and concurrent use. Test content is
 * built so that a mix of two versions can be recognised. Calling Open again gives a new object on
 * the same path, which stands for the next run of the program. The fixture records the log during
 * the test and checks at the end that neither password appears in it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "ScratchFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/EncryptedFile.h"

namespace engine {
namespace {

using test::ReadRaw;
using test::WriteRaw;

constexpr std::string_view Password = "test-password-1";

// Content whose every byte says which version it is, so a torn mix of two versions shows.
Bytes Version(std::uint8_t version, std::size_t size = 1000) {
    // Fills the buffer with the version number and then marks the first byte, so size must be at
    // least 1.
    Bytes bytes(size, version);
    bytes[0] = 0xA5;
    return bytes;
}

// Accepts any version as long as it is whole: the marker comes first and all later bytes are
// equal. The size is compared first, so with an expected size of at least 1 the marker is read
// only when it exists.
bool IsSomeVersion(const Bytes& bytes, std::size_t size) {
    return bytes.size() == size && bytes[0] == 0xA5 &&
           std::all_of(bytes.begin() + 1, bytes.end(),
                       [&](std::uint8_t b) { return b == bytes[1]; });
}

// The error code of a read, or nothing when it unexpectedly succeeded.
std::optional<StorageErrc> ReadError(const EncryptedFile& file) {
    const auto result = file.Read();
    if (result) return std::nullopt;
    return result.error().code;
}

// The destructor searches the log for this one too, so a test that needs a wrong password should
// use it.
constexpr std::string_view OtherPassword = "another-password";

class EncryptedFileTest : public ::testing::Test {
protected:
    // Messages can arrive from any thread that uses the file, so the listener takes the mutex
    // before it appends.
    EncryptedFileTest()
        : listener_(AddLogListener([this](const std::string& message, LogType type) {
              std::lock_guard lock(logMutex_);
              logged_.emplace_back(message, type);
          })) {}

    // Whatever a test did, no password may reach the log.
    ~EncryptedFileTest() override {
        // The listener must go first: it captures this object, which is being destroyed, and the
        // loop below reads the messages without the lock.
        RemoveLogListener(listener_);
        for (const auto& [message, type] : logged_) {
            EXPECT_EQ(message.find(Password), std::string::npos) << message;
            EXPECT_EQ(message.find(OtherPassword), std::string::npos) << message;
        }
    }

    // Returns a copy made under the lock, so a caller can keep it and compare while more messages
    // arrive.
    std::vector<std::pair<std::string, LogType>> Logged() {
        std::lock_guard lock(logMutex_);
        return logged_;
    }

    // Makes the Data folder if needed, then a separate object that shares no key with earlier
    // ones. The name is relative to the scratch folder.
    std::unique_ptr<EncryptedFile> Open(std::string_view name = "Data/Wallet.d",
                                        std::string_view password = Password) {
        std::filesystem::create_directories(folder.Path() / "Data");
        return std::make_unique<EncryptedFile>(folder.Path(), name, password);
    }

    test::ScratchFolder folder;

private:
    std::mutex logMutex_;
    std::vector<std::pair<std::string, LogType>> logged_;
    // Declared after the mutex and the message list, so both exist before the listener is
    // registered in the constructor and can be called.
    LogListenerId listener_;
};

TEST_F(EncryptedFileTest, RoundTripsAcrossObjectsAndRewrites) {
    auto file = Open();
    EXPECT_FALSE(file->Exists());
    EXPECT_EQ(ReadError(*file), StorageErrc::NotFound);

    // Goes from empty to 1000 to 5000 bytes through one object, so rewriting with its existing key
    // and a different length is covered as well.
    for (const Bytes& content : {Bytes{}, Version(1), Version(2, 5000)}) {
        ASSERT_TRUE(file->Write(content));
        EXPECT_TRUE(file->Exists());
        EXPECT_EQ(*file->Read(), content);
        EXPECT_EQ(*Open()->Read(), content) << "a new object (the next run) reads it too";
    }
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file->Path())));
}

TEST_F(EncryptedFileTest, TheKeyIsDerivedByTheFirstReadOnTheThreadThatReads) {
    ASSERT_TRUE(Open()->Write(Version(3)));
    auto file = Open();
    EXPECT_FALSE(file->HasKey()) << "making the object costs no derivation";
    // Starts as an error, so the test cannot pass on a value that the thread never assigned.
    std::expected<Bytes, StorageError> read = std::unexpected(StorageError{});
    // Joining before the checks makes the thread's result visible here without further locking.
    std::thread([&] { read = file->Read(); }).join();
    EXPECT_TRUE(file->HasKey());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, Version(3));

    // A file never read derives its key for its first write.
    auto fresh = Open("Data/Fresh.d");
    EXPECT_FALSE(fresh->HasKey());
    ASSERT_TRUE(fresh->Write(Version(4)));
    EXPECT_TRUE(fresh->HasKey());
    EXPECT_EQ(*Open("Data/Fresh.d")->Read(), Version(4));
}

TEST_F(EncryptedFileTest, EveryWriteUsesAFreshNonce) {
    auto file = Open();
    ASSERT_TRUE(file->Write(Version(1)));
    const Bytes first = ReadRaw(file->Path());
    ASSERT_TRUE(file->Write(Version(1)));
    const Bytes second = ReadRaw(file->Path());
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first, second);
    // Same salt (the key is not derived again), different nonce.
    constexpr std::size_t saltStart = 5;
    // The header holds five leading bytes, then the salt, then the nonce up to HeaderSize. As the
    // key stays the same between these two writes, the nonce is what has to change.
    constexpr std::size_t nonceStart = saltStart + EncryptedFile::SaltSize;
    EXPECT_TRUE(std::equal(first.begin() + saltStart, first.begin() + nonceStart,
                           second.begin() + saltStart));
    EXPECT_FALSE(std::equal(first.begin() + nonceStart, first.begin() + EncryptedFile::HeaderSize,
                            second.begin() + nonceStart));
}

TEST_F(EncryptedFileTest, DamagedOrTruncatedFilesReadAsFailure) {
    auto file = Open();
    ASSERT_TRUE(file->Write(Version(7, 200)));
    const Bytes good = ReadRaw(file->Path());

    // One flipped bit in the magic, version, salt, nonce, cipher text and tag.
    for (std::size_t offset : {std::size_t{0}, std::size_t{4}, std::size_t{10}, std::size_t{25},
                               EncryptedFile::HeaderSize + 3, good.size() / 2, good.size() - 1}) {
        // Starts again from the intact bytes each time, so exactly one bit is wrong in each case.
        Bytes damaged = good;
        damaged[offset] ^= 0x10;
        WriteRaw(file->Path(), damaged);
        EXPECT_FALSE(file->Read()) << "flipped byte at " << offset;
    }
    // The lengths run from an empty file and one cut inside the leading bytes to a bare header, a
    // size with room for header and tag but nothing between, and a file one byte short.
    for (std::size_t length :
         {std::size_t{0}, std::size_t{3}, EncryptedFile::HeaderSize,
          EncryptedFile::HeaderSize + EncryptedFile::TagSize, good.size() - 1}) {
        WriteRaw(file->Path(), ByteView(good).first(length));
        EXPECT_FALSE(file->Read()) << "truncated to " << length;
    }
    Bytes longer = good;
    longer.push_back(0);
    WriteRaw(file->Path(), longer);
    EXPECT_FALSE(file->Read()) << "a byte appended";

    // The same object has refused all the damaged versions by now, so this shows that a failed
    // read does not spoil it for later ones.
    WriteRaw(file->Path(), good);
    EXPECT_EQ(*file->Read(), Version(7, 200)) << "the undamaged bytes still read";
}

TEST_F(EncryptedFileTest, ForeignPasswordAndSwappedFilesReadAsFailure) {
    auto wallet = Open("Data/Wallet.d");
    auto cache = Open("Data/UserCache.d");
    ASSERT_TRUE(wallet->Write(Version(1)));
    ASSERT_TRUE(cache->Write(Version(2)));

    EXPECT_EQ(ReadError(*Open("Data/Wallet.d", OtherPassword)), StorageErrc::AuthenticationFailed);
    // Unreadable is an error for the log, not an exception the full-disk monitor would take.
    EXPECT_EQ(Logged().back().second, LogType::Error);

    // The copied bytes are valid and were written with the same password, but under another name.
    // Their refusal shows that the name counts as well as the password.
    std::filesystem::copy_file(wallet->Path(), cache->Path(),
                               std::filesystem::copy_options::overwrite_existing);
    // The first object already has a key of its own, while the second meets the copied file fresh.
    // Both must refuse it.
    EXPECT_EQ(ReadError(*cache), StorageErrc::AuthenticationFailed);
    EXPECT_EQ(ReadError(*Open("Data/UserCache.d")), StorageErrc::AuthenticationFailed);

    // A file that was written and then read as failure can be written again under our password.
    ASSERT_TRUE(cache->Write(Version(3)));
    EXPECT_EQ(*Open("Data/UserCache.d")->Read(), Version(3));
}

TEST_F(EncryptedFileTest, MovingTheDataFolderKeepsFilesReadable) {
    const auto before = folder.Path() / "before";
    const auto after = folder.Path() / "after";
    std::filesystem::create_directories(before / "Data" / "Level");
    // The folder and the relative name are passed separately. Renaming the folder changes the full
    // path but not the name, so the file must still read, unlike the swapped file above.
    ASSERT_TRUE(EncryptedFile(before, "Data/Level/LevelFragment_0.d", Password).Write(Version(4)));
    std::filesystem::rename(before, after);
    EXPECT_EQ(*EncryptedFile(after, "Data/Level/LevelFragment_0.d", Password).Read(), Version(4));
}

TEST_F(EncryptedFileTest, FullDiskIsLoggedAsExceptionAndKeepsThePreviousFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    auto file = Open();
    ASSERT_TRUE(file->Write(Version(1)));
    // Writes into the temporary file then fail exactly as on a full disk.
    std::filesystem::create_symlink("/dev/full", TemporaryPathFor(file->Path()));

    // The link occupies the name that the next write will use, so no other write may come between.
    // Counting the messages first keeps earlier ones out of the check.
    const std::size_t before = Logged().size();
    const auto result = file->Write(Version(2));
    const auto logged = Logged();

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, StorageErrc::WriteFailed);
    EXPECT_NE(result.error().message.find("No space left on device"), std::string::npos);
    // One failed write must give one message, not one per layer it passes through.
    ASSERT_EQ(logged.size(), before + 1);
    EXPECT_EQ(logged.back().second, LogType::Exception);
    EXPECT_NE(logged.back().first.find("No space left on device"), std::string::npos)
        << logged.back().first;

    // The new bytes were going to the temporary file, so the real one still holds version 1.
    EXPECT_EQ(*file->Read(), Version(1));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::symlink_status(TemporaryPathFor(file->Path()))))
        << "the temporary file is cleaned up";
    EXPECT_TRUE(file->Write(Version(3)));
    EXPECT_EQ(*file->Read(), Version(3));
}

// A save killed at any point must leave a file that reads as one whole version.
TEST_F(EncryptedFileTest, KillDuringSaveLeavesOldOrNewFile) {
    // Large enough that a save takes some time, which gives the kill a chance to land in the
    // middle of it.
    constexpr std::size_t size = 256 * 1024;
    // The child may die before it finishes a single save, so a whole file has to exist beforehand.
    ASSERT_TRUE(Open()->Write(Version(0, size)));
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 delays(12345);
    for (int round = 0; round < 30; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child makes its own object and saves until it is killed. If it got to the end it
        // would leave by _exit, so that it does not run the parent's test teardown a second time.
        if (child == 0) {
            EncryptedFile file(folder.Path(), "Data/Wallet.d", Password);
            (void)!::write(ready[1], "x", 1);
            for (int i = 1; i < 100000; ++i)
                (void)file.Write(Version(static_cast<std::uint8_t>(i), size));
            ::_exit(0);
        }
        char signal = 0;
        // Blocks until the child has reached its loop, so the delay is not spent on starting the
        // process.
        ASSERT_EQ(::read(ready[0], &signal, 1), 1);
        ::close(ready[0]);
        ::close(ready[1]);
        // Waits between 0 and 19999 microseconds, so the kills fall at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(delays() % 20000));
        ::kill(child, SIGKILL);
        // The child is waited for before the file is read, so the read looks at what the dead
        // process left and not at a save in progress.
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto bytes = Open()->Read();
        ASSERT_TRUE(bytes) << "round " << round << ": " << bytes.error().message;
        EXPECT_TRUE(IsSomeVersion(*bytes, size)) << "round " << round;
    }
}

TEST_F(EncryptedFileTest, FourThreadsReadWhileAnotherWrites) {
    auto file = Open();
    ASSERT_TRUE(file->Write(Version(1)));
    std::atomic<bool> stop = false;
    std::atomic<int> failures = 0;
    std::atomic<int> reads = 0;
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                const auto bytes = file->Read();
                // The result is tested first, so a failed read is counted and never dereferenced.
                // Any whole version will do, as a reader cannot know which one is current.
                if (!bytes || !IsSomeVersion(*bytes, 1000)) ++failures;
                ++reads;
            }
        });
    }
    std::thread writer([&] {
        // The version wraps from 255 to 0, which is fine because readers accept any value.
        for (std::uint8_t v = 2; !stop; ++v) (void)file->Write(Version(v));
    });
    // The writer is stopped only after the readers are done, so it keeps saving during their
    // reads. Without the flag its join would never return.
    for (auto& reader : readers) reader.join();
    stop = true;
    writer.join();
    // 4 threads with 200 reads each make 800.
    EXPECT_EQ(reads, 800);
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace engine
