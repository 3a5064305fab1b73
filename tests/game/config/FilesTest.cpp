/*
 * Checks the build settings, the choice of the data folder and the file helper that works beneath
 * it. The data root is process-wide, so the file tests first point it at a temporary folder, then
 * write, read and delete through relative paths and look at the disk to see where the files
 * landed. The build settings are static too and are put back at the end of their test. The default
 * root is tested by passing the two environment values as arguments, so the real environment plays
 * no part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "engine/core/Log.h"
#include "game/config/BuildConfig.h"
#include "game/config/DataPath.h"
#include "game/config/FileHelper.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

// A fresh data folder per test, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test programs running side by side apart, and the test name
        // separates the tests within one program.
        root_ = fs::temp_directory_path() /
                ("quillo-files-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that died before TearDown may have left a folder of the same name.
        fs::remove_all(root_);
        DataPath::SetRoot(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST(BuildConfigTest, ThisBuildsValuesAndTheCommandLineOverrides) {
    EXPECT_EQ(BuildConfig::Type(), BuildType::Release);
    EXPECT_FALSE(BuildConfig::AutoPlay());
    EXPECT_TRUE(BuildConfig::DebugDump());

    BuildConfig::SetType(BuildType::Debug);
    BuildConfig::SetAutoPlay(true);
    EXPECT_EQ(BuildConfig::Type(), BuildType::Debug);
    EXPECT_TRUE(BuildConfig::AutoPlay());
    // The settings outlive this test, so they go back to the defaults that the first checks
    // expect, for instance when tests are repeated in one process.
    BuildConfig::SetType(BuildConfig::kDefaultType);
    BuildConfig::SetAutoPlay(BuildConfig::kDefaultAutoPlay);

    EXPECT_EQ(BuildConfig::ParseBuildType("PreRelease"), BuildType::PreRelease);
    EXPECT_EQ(BuildConfig::ParseBuildType("None"), BuildType::None);
    // Letter case must match, and an unknown name gives nullopt rather than BuildType::None, which
    // has a name of its own.
    EXPECT_EQ(BuildConfig::ParseBuildType("debug"), std::nullopt);
    EXPECT_EQ(BuildConfig::ParseBuildType(""), std::nullopt);
}

TEST(DataPathTest, DefaultFollowsXdgThenHome) {
    EXPECT_EQ(DataPath::DefaultRoot("/x/data", "/home/p"), fs::path("/x/data/quillo"));
    // A relative or empty XDG_DATA_HOME is ignored, as the XDG rules say.
    EXPECT_EQ(DataPath::DefaultRoot("rel/data", "/home/p"),
              fs::path("/home/p/.local/share/quillo"));
    EXPECT_EQ(DataPath::DefaultRoot("", "/home/p"), fs::path("/home/p/.local/share/quillo"));
    EXPECT_EQ(DataPath::DefaultRoot(nullptr, "/home/p"), fs::path("/home/p/.local/share/quillo"));

    int warnings = 0;
    const auto listener = engine::AddLogListener([&](const std::string&, engine::LogType type) {
        if (type == engine::LogType::Warning) ++warnings;
    });
    // With neither variable set there is still an absolute folder, at the price of one warning.
    const fs::path fallback = DataPath::DefaultRoot(nullptr, nullptr);
    // The listener captures a local by reference, so it must go before the test returns.
    engine::RemoveLogListener(listener);
    EXPECT_TRUE(fallback.is_absolute());
    EXPECT_EQ(fallback.filename(), "quillo-data");
    EXPECT_EQ(warnings, 1);
}

TEST_F(DataFolderTest, SetRootMakesTheFolderAndEveryThreadSeesOneRoot) {
    EXPECT_EQ(DataPath::Root(), root_);
    EXPECT_TRUE(fs::is_directory(root_));

    // Sized up front, so each thread writes only its own element; the joins come before the reads.
    std::vector<fs::path> seen(8);
    std::vector<std::thread> threads;
    for (auto& slot : seen) threads.emplace_back([&slot] { slot = DataPath::Root(); });
    for (auto& thread : threads) thread.join();
    for (const auto& path : seen) EXPECT_EQ(path, root_);

    // A reference handed out earlier outlives a later SetRoot.
    const fs::path& earlier = DataPath::Root();
    DataPath::SetRoot(root_ / "other");
    EXPECT_EQ(earlier, root_);
    EXPECT_EQ(DataPath::Root(), root_ / "other");
}

TEST_F(DataFolderTest, EnsureDirectoryCreatesNestedFoldersAndLeavesExistingOnes) {
    // The argument is a file path: the folders above its last part are made, not the file itself.
    const fs::path file = root_ / "Data" / "Level" / "LevelFragment_3.d";
    ASSERT_TRUE(FileHelper::EnsureDirectory(file));
    EXPECT_TRUE(fs::is_directory(root_ / "Data" / "Level"));
    EXPECT_FALSE(fs::exists(file));

    std::ofstream(root_ / "Data" / "Level" / "keep.txt") << "kept";
    ASSERT_TRUE(FileHelper::EnsureDirectory(file));
    EXPECT_TRUE(fs::exists(root_ / "Data" / "Level" / "keep.txt"));

    // A file where the folder should be is an error that names the folder.
    std::ofstream(root_ / "Blocked") << "x";
    // Blocked is a plain file, so no folder can be created below it.
    const auto blocked = FileHelper::EnsureDirectory(root_ / "Blocked" / "Sub" / "f.d");
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().code, engine::StorageErrc::WriteFailed);
    EXPECT_NE(blocked.error().message.find("Blocked"), std::string::npos);
}

TEST_F(DataFolderTest, RelativeFilesLiveUnderTheRoot) {
    const auto bytes = [] { return std::optional(engine::Bytes{1, 2, 3}); };
    EXPECT_TRUE(FileHelper::WriteBytes("Top.d", bytes));
    EXPECT_TRUE(fs::exists(root_ / "Top.d"));
    EXPECT_TRUE(FileHelper::WriteBytes("Data/Deep/File.d", bytes));
    EXPECT_TRUE(FileHelper::Exists("Data/Deep/File.d"));
    EXPECT_EQ(FileHelper::GetFullPath("Data/Deep/File.d"), root_ / "Data/Deep/File.d");

    const auto size = [](engine::ByteView view) { return static_cast<int>(view.size()); };
    EXPECT_EQ(FileHelper::Read<int>("Data/Deep/File.d", size), 3);
    // A missing file yields a plain 0, not an error.
    EXPECT_EQ(FileHelper::Read<int>("Missing.d", size), 0);

    FileHelper::Delete("Data/Deep/File.d");
    EXPECT_FALSE(FileHelper::Exists("Data/Deep/File.d"));

    // A blank path or a producer with nothing to give writes nothing.
    EXPECT_FALSE(FileHelper::WriteBytes("  ", bytes));
    EXPECT_FALSE(FileHelper::WriteBytes("Empty.d", [] { return std::optional<engine::Bytes>(); }));
    EXPECT_FALSE(FileHelper::Exists("Empty.d"));
}

}  // namespace
}  // namespace quillo
