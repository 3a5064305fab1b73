// Pictures of the table: the dealt hand and the declare board, saved beside the tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "RoundTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/Player0HandGroupManager.h"

namespace quillo::testing {
namespace {

class TableSceneTest : public RoundTest {
protected:
    TableSceneTest() : RoundTest(false, true) {}
};

TEST_F(TableSceneTest, DealtHandShowsTwoRowsWithGroupFrames) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 5, 100, 0, 10)));
    ASSERT_TRUE(app_.RunUntil([&] { return !HandView().gestureLocked; }, 5));
    const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / "table-dealt.png";
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value());
    EXPECT_EQ(HandView().HandViewCount(), 13);
    EXPECT_GT(HandView().firstRowGroups().Count(), 0);
    EXPECT_GT(HandView().secondRowGroups().Count(), 0);
}

}  // namespace
}  // namespace quillo::testing
