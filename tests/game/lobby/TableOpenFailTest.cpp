#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "LobbyTestSupport.h"
#include "app/GameStartup.h"
#include "game/data/AssetDataManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/DlgLevelStartData.h"
#include "game/lobby/LevelStartBottom.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/TableEntry.h"
#include "game/rummy/SceneLevelGame.h"

namespace quillo {
namespace {

using testing::TableApp;

// The whole app with a table scene whose tree does not load, as a damaged board template would.
class TableOpenFailTest : public ::testing::Test {
protected:
    TableOpenFailTest() {
        SceneData broken = SceneLevelGame::Attribute();
        broken.address = "No_Such_Board";
        // Declared after the app's own, before its scene loader starts: this row wins.
        SceneLoader::DeclareScene(broken);
    }
    ~TableOpenFailTest() override { GameStartup::DeclareScenes(); }

    bool BackInTheLobby() {
        const engine::Handle<LobbyScene> before(LobbyScene::Instance());
        return app_.RunUntilRealTime(
            [&] { return LobbyScene::Instance() && LobbyScene::Instance() != before.Get(); }, 10);
    }

    TableApp app_{TableApp::Options{}};
};

TEST_F(TableOpenFailTest, EveryEntryComesBackOnceWhenTheTableCannotOpen) {
    // A new player's first table is paid at start-up.
    ASSERT_TRUE(app_.WaitForFirstScene());
    ASSERT_TRUE(app_.RunUntil(testing::AtAutoPop, 5));
    AssetDataManager& wallet = AssetDataManager::Instance();
    EXPECT_EQ(wallet.GetCoins(), GameStartup::Start().coins) << "the first entry came back";

    // Play from the level start dialog: paid, the table fails, the lobby comes back.
    app_.RunFor(0.5);
    const std::int64_t coins = wallet.GetCoins();
    const std::int64_t pool = UserCacheData::Instance().GetCoinPool();
    auto data = std::make_shared<DlgLevelStartData>();
    data->level = 0;
    auto* dialog = dynamic_cast<DlgLevelStart*>(
        DialogManager::Instance()->OpenDialog<DlgLevelStart>(std::move(data), DialogPriority::Low));
    ASSERT_NE(dialog, nullptr);
    app_.RunFor(0.05);
    dialog->Bottom()->OnPlayClick();
    EXPECT_LT(wallet.GetCoins(), coins) << "the entry is paid before the table opens";
    ASSERT_TRUE(BackInTheLobby());
    app_.RunFor(0.5);
    EXPECT_EQ(wallet.GetCoins(), coins);
    EXPECT_EQ(UserCacheData::Instance().GetCoinPool(), pool);

    // Under its game's key, once.
    GameBoardLauncherArgs args;
    ASSERT_EQ(TableEntry::Charge(args, 1000), GrantResult::Applied);
    EXPECT_EQ(TableEntry::Refund(args), GrantResult::Applied);
    EXPECT_EQ(TableEntry::Refund(args), GrantResult::AlreadyApplied);
    EXPECT_EQ(wallet.GetCoins(), coins);
}

}  // namespace
}  // namespace quillo
