/*
 * Exercises three debugging helpers, the frame time label, the log file writer and a paint
 * component, inside a test scene with a known wall clock. The fixture points DataPath at a fresh
 * temporary folder before each test, then deletes the folder and restores the default build type,
 * which is static and would otherwise carry over into the next test. The log tests create files of
 * a chosen age, so that choosing and dropping files can be checked against that clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "UiKitTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/config/DataPath.h"
#include "game/config/FPSDisplay.h"
#include "game/config/FileLogger.h"
#include "game/frame/startup/TestScript.h"

namespace quillo {
namespace {

using test::UiKitScene;
namespace fs = std::filesystem;

class DebugToolsTest : public ::testing::Test {
protected:
    DebugToolsTest() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "quillo-debug-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        DataPath::SetRoot(folder);
    }
    ~DebugToolsTest() override {
        BuildConfig::SetType(BuildConfig::kDefaultType);
        std::error_code ec;
        // With an error code, a failed removal is reported through ec and not thrown, which in a
        // destructor would end the program.
        fs::remove_all(folder, ec);
    }

    static std::string ReadText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A file last written `age` before the scene's wall clock.
    void Touch(const fs::path& file, std::chrono::seconds age) {
        // The temporary stream is closed at the end of this statement. Were it still open, a later
        // flush could replace the write time set below.
        std::ofstream(file) << "x";
        auto at = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            scene.wall->UtcNow() - age);
        fs::last_write_time(file, std::chrono::file_clock::from_sys(at));
    }

    fs::path folder;
    UiKitScene scene;
};

TEST_F(DebugToolsTest, AReleaseBuildShowsNoFrameTimeAndWritesNoLog) {
    BuildConfig::SetType(BuildType::Release);
    engine::Node* node = scene.host.Root().AddChild("LumoKeepALive");
    auto* fps = node->AddComponent<FPSDisplay>();
    node->AddComponent<FileLogger>();
    scene.Frames(3);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_EQ(fps->Label(), nullptr);
    EXPECT_FALSE(fs::exists(folder / "DebugLog"));
}

TEST_F(DebugToolsTest, ADebugBuildShowsTheSmoothedFrameTimeAcrossTheTop) {
    BuildConfig::SetType(BuildType::Debug);
    auto* fps = scene.host.Root().AddChild("Fps")->AddComponent<FPSDisplay>();
    // 100 frames share 3.33 seconds, so each lasts 1/30 s, or 33.3 ms. That many frames let the
    // smoothed value settle within the tolerance.
    scene.Advance(100.0 / 30, 100);
    EXPECT_NEAR(fps->FrameTime(), 1.0f / 30, 1e-4);
    ASSERT_NE(fps->Label(), nullptr);
    EXPECT_EQ(fps->Label()->text, "33.3 ms (30 fps)");
    EXPECT_FLOAT_EQ(fps->Label()->fontSize, 16) << "2 % of an 800-pixel screen";
}

TEST_F(DebugToolsTest, FileLoggerKeepsTodaysNewestFileAndDropsOldOnes) {
    auto* logger = scene.host.Root().AddChild("Logger")->AddComponent<FileLogger>();
    fs::path logs = FileLogger::LogFolder();
    EXPECT_EQ(logs, folder / "DebugLog");
    ASSERT_TRUE(fs::is_directory(logs));
    // The wall clock reads 2023-11-14 22:13:20 (UTC, no offset).
    Touch(logs / "DebugLog_20231114080000.txt", std::chrono::hours(14));
    // 73 minutes before the clock is 21:00:20 today, later than the 08:13:20 of the file above, so
    // this is the one to choose. The next file dates from yesterday, and the last is four days
    // old, past the limit of three.
    Touch(logs / "DebugLog_20231114210000.txt", std::chrono::minutes(73));
    Touch(logs / "DebugLog_20231113210000.txt", std::chrono::hours(25));
    Touch(logs / "DebugLog_20231110000000.txt", std::chrono::hours(24 * 4));
    logger->ChooseFile(logs);
    EXPECT_EQ(logger->CurrentFile(), logs / "DebugLog_20231114210000.txt");
    EXPECT_FALSE(fs::exists(logs / "DebugLog_20231110000000.txt")) << "older than three days";
    EXPECT_TRUE(fs::exists(logs / "DebugLog_20231113210000.txt"));

    fs::remove(logs / "DebugLog_20231114080000.txt");
    fs::remove(logs / "DebugLog_20231114210000.txt");
    // Yesterday's file is still there but is not taken up again. With nothing left from today, the
    // name is built from the clock.
    logger->ChooseFile(logs);
    EXPECT_EQ(logger->CurrentFile(), logs / "DebugLog_20231114221320.txt");
}

TEST_F(DebugToolsTest, FileLoggerAppendsEntriesWithTheirTimeAndStartsANewFileAt100MiB) {
    auto* logger = scene.host.Root().AddChild("Logger")->AddComponent<FileLogger>();
    // With no current file, Write still returns true.
    EXPECT_TRUE(logger->Write("no file yet", true, true));
    fs::path file = folder / "DebugLog_20231114080000.txt";
    logger->SetCurrentFile(file);
    logger->Enqueue("boom", "at main", engine::LogType::Exception);
    EXPECT_EQ(logger->QueuedCount(), 1u);
    ASSERT_TRUE(logger->WriteNext());
    // An empty text succeeds but adds nothing, not even the time heading that the first flag asks
    // for. The second flag adds the line end, which is why "tail" below has none.
    EXPECT_TRUE(logger->Write("", true, true));
    ASSERT_TRUE(logger->Write("tail", false, false));
    EXPECT_EQ(ReadText(file),
              "\r\n\r\n---------2023-11-14 22:13:20 000\n"
              "[MSG]:boom--\n[station]:at main-[LogType]:Exception\ntail");

    // One byte over the limit is enough for the next write to move on to a new file named after
    // the clock. Resizing reaches that length without writing 100 MiB of log text.
    fs::resize_file(file, FileLogger::kMaxFileBytes + 1);
    ASSERT_TRUE(logger->Write("next", false, true));
    EXPECT_EQ(logger->CurrentFile(), folder / "DebugLog_20231114221320.txt");
    EXPECT_EQ(ReadText(*logger->CurrentFile()), "next\n");
}

TEST_F(DebugToolsTest, TestScriptPaintsItsCopyAndClipsTheBrush) {
    auto art = std::make_shared<engine::Texture>(16, 8);
    engine::Node* node = scene.AddBox("Paint", {200, 200});
    // The node stays inactive until the sprite and the colour are set, so the component finds both
    // when it wakes. The copy is there right after activation, before a frame has run.
    node->SetActive(false);
    auto* image = node->AddComponent<engine::Image>();
    // The sprite covers only the right half of the 16-pixel texture, so the copy must be 8 pixels
    // wide.
    image->sprite = std::make_shared<engine::Sprite>(art, "Art", engine::RectInt{8, 0, 8, 8});
    auto* paint = node->AddComponent<TestScript>();
    paint->clr = {1, 0, 0, 1};
    node->SetActive(true);
    ASSERT_TRUE(paint->PaintTexture());
    EXPECT_EQ(paint->PaintTexture()->Width(), 8);
    EXPECT_NE(image->sprite->GetTexture(), art) << "the image shows the copy";

    // Counts the pixels that are not fully transparent. This works because the art is never
    // filled, so the copy starts out clear.
    auto painted = [&] {
        int n = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) n += paint->PaintTexture()->GetPixel(x, y).a > 0 ? 1 : 0;
        }
        return n;
    };
    paint->BrushSize = 4;
    paint->PaintPixel(0, 0);
    EXPECT_EQ(painted(), 9) << "the 5 x 5 block from (-2, -2) clipped to the texture";
    // The brush covers x and y from 0 to 2 after clipping. GetPixel counts rows from the top, so
    // bottom row 0 is row 8 - 1 - 0 = 7, and column 3 is the first one left clear.
    EXPECT_EQ(paint->PaintTexture()->GetPixel(2, 7).r, 255) << "rows count from the bottom";
    EXPECT_EQ(paint->PaintTexture()->GetPixel(3, 7).a, 0);

    paint->BrushSize = 1;
    scene.Frames(1);
    ASSERT_TRUE(scene.events.Tap("Canvas/Paint"));
    scene.Frames(1);
    // Row 4 from the bottom is row 8 - 1 - 4 = 3 here. The pixel lies outside the earlier 3 x 3
    // block, so the total grows from 9 to 10.
    EXPECT_EQ(paint->PaintTexture()->GetPixel(4, 3).r, 255) << "the centre pixel (4, 4)";
    EXPECT_EQ(painted(), 10);
}

}  // namespace
}  // namespace quillo
