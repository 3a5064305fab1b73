// Pictures of the table: the dealt hand and the declare board, saved beside the tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "RoundTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/RummyEvents.h"

namespace quillo::testing {
namespace {

class TableSceneTest : public RoundTest {
protected:
    TableSceneTest() : RoundTest(false, true) {}
};

TEST_F(TableSceneTest, DealtHandShowsTwoRowsWithGroupFrames) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 5, 100, 0, 10)));
    // The picture waits until the hand has released its gesture lock, for at most 5 s of game
    // time.
    ASSERT_TRUE(app_.RunUntil([&] { return !HandView().gestureLocked; }, 5));
    const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / "table-dealt.png";
    // Creates the folder on a first run and does nothing if it exists.
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value());
    // All thirteen cards need a view, and neither row may be without a group.
    EXPECT_EQ(HandView().HandViewCount(), 13);
    EXPECT_GT(HandView().firstRowGroups().Count(), 0);
    EXPECT_GT(HandView().secondRowGroups().Count(), 0);
}

TEST_F(TableSceneTest, DeclareBoardShowsEveryHandWithItsResult) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 5, 100, 0, 10)));
    // No card is played: the human is named winner straight after the opening, so the board shows
    // the hands as dealt.
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
    ASSERT_TRUE(app_.RunUntil(
        [] {
            DialogManager* dialogs = DialogManager::Instance();
            DlgGameDeclare* board = dialogs->DialogAlreadyOpened<DlgGameDeclare>();
            // An open dialog is not enough. Its countdown must be running too, or the test fails
            // before a picture is saved.
            return board && board->CountdownRunning();
        },
        10));
    const auto path =
        std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / "table-declare.png";
    std::filesystem::create_directories(path.parent_path());
    // Just the saving is checked; the picture itself is compared with nothing and is there to be
    // looked at.
    ASSERT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value());
}

}  // namespace
}  // namespace quillo::testing
