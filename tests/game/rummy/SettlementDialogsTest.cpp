// The table's settlement on the headless table: the table applies it once through the ledger,
// with the level passed, and the result dialogs only show what they are handed.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "../data/StoreTestSupport.h"
#include "RoundTestSupport.h"
#include "game/data/AssetDataManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/DlgGameWin.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/RummyEvents.h"

namespace quillo::testing {
namespace {

// Adds a view of the saved wallet to the table fixture, so that tests can compare the file as well
// as the balance in memory.
class SettlementDialogsTest : public RoundTest {
protected:
    // Comparing the raw bytes shows a change to anything saved, not just to the coin total.
    engine::Bytes WalletBytes() const {
        return test::ReadBytes(app_.DataDir() / AssetDataManager::FileName);
    }
};

TEST_F(SettlementDialogsTest, ResultDialogsShownWithTheirArgumentsMoveNoCoins) {
    auto table = TableArgs(GameMode::Level, 3, 1000);
    // No turn is awaited, since the dialogs need only the table's context.
    ASSERT_NE(OpenTable(table, false), nullptr);
    DialogManager* dialogs = DialogManager::Instance();
    // Both snapshots are taken after the table has opened, so that nothing the opening does to the
    // wallet counts against the dialogs.
    const engine::Bytes before = WalletBytes();
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    // An empty read before and after would compare equal and prove nothing.
    ASSERT_FALSE(before.empty());

    const SeatPoints seats[] = {{0, true, true}, {40, false, false}, {12, false, false}};
    auto declare = std::make_shared<DlgGameDeclareArgs>();
    // The settlement is worked out directly from three made-up seats, the first on 0 points and
    // the others on 40 and 12, without ending the round.
    declare->settlement = GameSettlement::Declare(GameMode::Level, 1000, 0, 0, seats);
    declare->gameId = 99;
    declare->table = GameRuntime::Instance()->Context();
    ASSERT_NE(dialogs->OpenDialog<DlgGameDeclare>(declare, DialogPriority::Low), nullptr);
    DlgGameDeclare* board = dialogs->DialogAlreadyOpened<DlgGameDeclare>();
    ASSERT_NE(board, nullptr);
    app_.RunFor(0.5);
    // The board must still hold the amount it was given after half a second of running.
    EXPECT_EQ(board->Settlement().coinsWon, declare->settlement.coinsWon);
    dialogs->CloseDialog<DlgGameDeclare>();

    auto win = std::make_shared<DlgGameWinArgs>();
    // No game produced these amounts. A dialog that paid or charged by itself would move the
    // balance by them and fail the comparison at the end.
    win->coinsWon = 5000;
    win->bonusCoins = 700;
    win->gameId = 99;
    win->table = GameRuntime::Instance()->Context();
    ASSERT_NE(dialogs->OpenDialog<DlgGameWin>(win, DialogPriority::Low), nullptr);
    app_.RunFor(1.5);
    dialogs->CloseDialog<DlgGameWin>();

    auto lose = std::make_shared<DlgGameLoseArgs>();
    lose->coinsLost = 3000;
    lose->table = GameRuntime::Instance()->Context();
    ASSERT_NE(dialogs->OpenDialog<DlgGameLose>(lose, DialogPriority::Low), nullptr);
    // Time has to pass here, as a dialog could also touch the wallet in a later frame and not just
    // on opening.
    app_.RunFor(1.5);

    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins);
    EXPECT_EQ(WalletBytes(), before) << "the wallet file was written";
}

TEST_F(SettlementDialogsTest, AWonLevelIsPaidAndPassedOnceBeforeTheBoardShows) {
    auto table = TableArgs(GameMode::Level, 3, 1000);
    ASSERT_NE(OpenTable(table), nullptr);
    // Coins and passed levels are noted before the game ends, as the checks below are on the
    // differences.
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    const int passed = LevelProgressManager::Instance().GetTotalPassed();
    // The args are shared with the table, which stores its game id in them. The ledger key below
    // is built from that id.
    ASSERT_NE(table->gameId, 0) << "the table took a game id";
    // The event is deferred, so its effects can be checked only after the app has run on.
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
    DlgGameDeclare* board = nullptr;
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            // Waiting for HasStarted as well means the settlement is read from a board that is up
            // and running, not one just created.
            board = DialogManager::Instance()->DialogAlreadyOpened<DlgGameDeclare>();
            return board != nullptr && board->HasStarted();
        },
        10));
    // The amount depends on the hands dealt, so it is taken from the board. The balance must
    // already include it at this point, which shows that the payment does not wait for the player
    // to close the board.
    const std::int64_t won = board->Settlement().coinsWon;
    EXPECT_GT(won, 0);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + won);
    EXPECT_EQ(LevelProgressManager::Instance().GetTotalPassed(), passed + 1);
    GoodsLedger& ledger = AssetDataManager::Instance().Ledger();
    EXPECT_TRUE(ledger.Holds(GoodsLedger::GameKey(table->gameId, "settle")));
    // The same game settled again (a late declare, a replay) pays nothing more.
    const AssetItem again{GoodsId::Coin, won, 0};
    // Building the same key from the game id and "settle" is enough to be turned away, even though
    // the item carries real coins.
    EXPECT_EQ(ledger.Apply(GoodsLedger::GameKey(table->gameId, "settle"), std::span(&again, 1)),
              GrantResult::AlreadyApplied);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), coins + won);
}

TEST_F(SettlementDialogsTest, LeavingAMatchChargesItsStakeOnce) {
    auto table = TableArgs(GameMode::Match, 2, 50);
    // Read before the table opens, because opening a match already withholds the penalty.
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    ASSERT_NE(OpenTable(table), nullptr);
    AssetDataManager& wallet = AssetDataManager::Instance();
    // While the match runs the charge is only set aside; it is taken when the match is left.
    EXPECT_EQ(wallet.GetWithheldCoins(), GameSettlement::MatchPenalty(50));
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
    ASSERT_TRUE(app_.RunUntil(
        [] { return DialogManager::Instance()->DialogAlreadyOpened<DlgGameLose>(); }, 3));
    // The penalty leaves the balance once and the withheld amount returns to 0, so it is not both
    // taken and still held back.
    EXPECT_EQ(wallet.GetCoins(), coins - GameSettlement::MatchPenalty(50));
    EXPECT_EQ(wallet.GetWithheldCoins(), 0);
    EXPECT_TRUE(wallet.Ledger().Holds(GoodsLedger::GameKey(table->gameId, "settle")));
    auto* lose = DialogManager::Instance()->DialogAlreadyOpened<DlgGameLose>();
    ASSERT_NE(lose, nullptr);
    // A later settlement of the same game (a declare arriving late) pays nothing.
    EXPECT_EQ(lose->GetNode().ActiveSelf(), true);
    // The list is empty, so the answer can come only from the key, which the leave charge has
    // already used.
    EXPECT_EQ(wallet.Ledger().Apply(GoodsLedger::GameKey(table->gameId, "settle"), {}),
              GrantResult::AlreadyApplied);
    EXPECT_EQ(wallet.GetCoins(), coins - GameSettlement::MatchPenalty(50));
}

}  // namespace
}  // namespace quillo::testing
