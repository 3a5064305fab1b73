// Auto-played rounds on the real table scene, one table after another, with the round's
// invariants checked on every frame. QUILLO_TABLE_SOAK_ROUNDS sets the number of rounds (a
// short run by default); the long run is in the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GroupChecker.h"
#include "ReferenceEvaluator.h"
#include "RoundTestSupport.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/rummy/DlgGameDeclare.h"

namespace quillo::testing {
namespace {

using rummy::CardData;
using Clock = std::chrono::steady_clock;

int RoundsWanted() {
    const char* text = std::getenv("QUILLO_TABLE_SOAK_ROUNDS");
    const int rounds = text ? std::atoi(text) : 0;
    // An unset variable, zero, a negative number or text without a leading number (atoi gives 0)
    // all lead to 12 rounds.
    return rounds > 0 ? rounds : 12;
}

class TableSoakTest : public RoundTest {
protected:
    TableSoakTest() : RoundTest(true) {}

    // Every card of the deck lies in exactly one place: a pile, the wild card, the held-back
    // cards or one hand.
    std::string CheckCards() {
        GameModel& model = Model();
        CardsManager& cards = Cards();
        std::array<int, rummy::GameModel::TotalCards> seen{};
        auto count = [&](const std::vector<CardData*>& list) {
            // Null entries and ids out of range are passed over here; the card they displaced then
            // shows up below with a count of 0.
            for (const CardData* card : list)
                if (card && card->id >= 0 && card->id < rummy::GameModel::TotalCards)
                    ++seen[card->id];
        };
        count(cards.ClosedPile());
        count(cards.DiscardPile());
        count(cards.HoleReuseCards());
        if (CardData* wild = cards.WildCardData()) ++seen[wild->id];
        // Goes through all five seat numbers; those without a player at this table give null and
        // are skipped.
        for (int i = 0; i < 5; ++i)
            if (GamePlayer* seat = model.GetPlayer(static_cast<PlayerNo>(i)))
                count(seat->handCards());
        // Stops at the first wrong id. If card 17 lies in a hand and on the discard pile, the
        // answer is "card 17 is in 2 places".
        for (int id = 0; id < rummy::GameModel::TotalCards; ++id)
            if (seen[id] != 1)
                return "card " + std::to_string(id) + " is in " + std::to_string(seen[id]) +
                       " places";
        return {};
    }
};

TEST_F(TableSoakTest, AutoPlayedRoundsKeepTheTableSound) {
    const int rounds = RoundsWanted();
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::int64_t startCoins = wallet.GetCoins();
    // A fixed seed, so every run goes through the same sequence of table settings.
    engine::Random pick(20241230);
    int wins = 0;
    int frames = 0;
    double worstFrame = 0;
    double worstPlayFrame = 0;
    const auto began = Clock::now();

    for (int round = 0; round < rounds; ++round) {
        const int players = 2 + pick.Range(0, 4);
        const bool match = pick.Range(0, 3) == 0;
        auto args = match ? TableArgs(GameMode::Match, players, 50, 0, 10)
                          : TableArgs(GameMode::Level, players, 1000, pick.Range(0, 3));
        // The frames spent opening are timed by the fixture, those of the loop below right here.
        // worstFrame covers both, worstPlayFrame the loop alone.
        app_.ResetWorstFrame();
        ASSERT_TRUE(OpenTable(args, false)) << "round " << round;
        worstFrame = std::max(worstFrame, app_.WorstFrameSeconds());

        // Stays true once the closed pile has held cards. Before that the deck is not laid out and
        // the census would fail; later the pile may run empty without the checks being dropped.
        bool shuffled = false;
        PlayerNo lastTurn = PlayerNo::Player0;
        bool turnSeen = false;
        std::string problem;
        DlgGameDeclare* board = nullptr;
        // At most 72,000 frames, or 1200 s of game time; a round without a board by then fails
        // after the loop.
        for (int frame = 0; frame < 60 * 1200 && !board; ++frame) {
            const auto t0 = Clock::now();
            // Steps the host directly, so the save flush in TableApp::Step does not run in this
            // loop.
            app_.Host().Step(TableApp::kFrame);
            const double took = std::chrono::duration<double>(Clock::now() - t0).count();
            ++frames;
            worstFrame = std::max(worstFrame, took);
            worstPlayFrame = std::max(worstPlayFrame, took);
            ASSERT_GE(wallet.GetCoins(), 0);
            if (!GameRuntime::Instance()) continue;
            // From the shuffle on every card is somewhere.
            shuffled = shuffled || !Cards().ClosedPile().empty();
            if (!shuffled) continue;
            problem = CheckCards();
            ASSERT_TRUE(problem.empty()) << "round " << round << ": " << problem;
            GamePlayer* current = Model().currentPlayer();
            // Hand sizes are compared as the turn passes, since the seat in play holds a
            // fourteenth card between draw and discard. turnSeen makes the first turn count as a
            // change even when it belongs to Player0, the initial value of lastTurn.
            if (current && (!turnSeen || current->playerNo != lastTurn)) {
                turnSeen = true;
                lastTurn = current->playerNo;
                for (GamePlayer* seat : Model().WorkingGamePlayers())
                    ASSERT_EQ(seat->handCards().size(), 13u)
                        << "round " << round << ", seat " << static_cast<int>(seat->playerNo);
            }
            if (DlgGameDeclare* open =
                    DialogManager::Instance()->DialogAlreadyOpened<DlgGameDeclare>();
                open && open->HasStarted())
                board = open;
        }
        ASSERT_NE(board, nullptr) << "round " << round << " never ended";
        // Checked again half a second later, so a second settlement that comes late is caught too.
        EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1) << "round " << round;

        // The declared hand, checked without the table's evaluator.
        GamePlayer* winner = nullptr;
        // More than one hand can stand at zero, so the candidate must also be on the side the
        // board names. If the human won, a robot at zero is passed over.
        for (GamePlayer* seat : Model().WorkingGamePlayers())
            if (seat->GetHandGroupInfo().points == 0 && seat->handCards().size() == 13u)
                winner = board->Settlement().humanWon == seat->IsPlayer0() ? seat : winner;
        ASSERT_NE(winner, nullptr) << "round " << round;
        // Two separate checks: the first judges the grouping the table has stored, the second
        // works out the best score from the cards alone.
        EXPECT_EQ(rummy::test::CheckGrouping(winner->handCards(), winner->GetHandGroupInfo()), "")
            << "round " << round;
        EXPECT_EQ(rummy::test::ReferenceBestGroups(winner->handCards()).points, 0)
            << "round " << round;
        wins += board->Settlement().humanWon ? 1 : 0;
        app_.RunFor(0.5);
        EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1) << "round " << round;
    }

    // The time includes opening the tables, so the rate is for whole rounds and not for play
    // alone.
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf(
        "table soak: %d rounds, %d won by the human, coins %+lld, %.2f rounds per second, "
        "%d frames, worst frame %.2f ms (in play %.2f ms)\n",
        rounds, wins, static_cast<long long>(wallet.GetCoins() - startCoins), rounds / seconds,
        frames, worstFrame * 1000, worstPlayFrame * 1000);
}

}  // namespace
}  // namespace quillo::testing
