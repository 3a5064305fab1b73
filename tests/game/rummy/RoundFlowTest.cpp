// The round on the real table scene, driven on the manual clock: the step order, the match
// stake withheld and charged, the leave, the turn timer, draws, pile clicks and the declare.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GoodsManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/DeclarePlayerItem.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/DlgGameLose.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/GameTimeCountDown.h"
#include "game/rummy/RummyEvents.h"

namespace quillo::testing {
namespace {

using rummy::CardData;

// Passes when a draw would really be accepted: it is the human's turn, in its draw phase, with the
// closed pile enabled and the hand not locked. The turn alone is not enough, since the pile and
// the hand may open later.
bool HumanDrawing() {
    GameRuntime* runtime = GameRuntime::Instance();
    if (!runtime) return false;
    GamePlayer* current = runtime->gameModel()->currentPlayer();
    return current && current->IsPlayer0() && current->playerTurnState == PlayerTurnState::Draw &&
           runtime->cardsManager()->ClosedDrawEnabled() &&
           !runtime->player0HandGroupManager()->gestureLocked;
}

// Null until the board is open, so it serves both as a wait condition and as a check that no board
// came up.
DlgGameDeclare* DeclareBoard() {
    DialogManager* dialogs = DialogManager::Instance();
    return dialogs ? dialogs->DialogAlreadyOpened<DlgGameDeclare>() : nullptr;
}

// Collects toast texts in the order they are shown, for as long as the object lives.
class Toasts {
public:
    Toasts() {
        // The listener holds this object's address, so the object must stay where it is and the
        // destructor must unregister it.
        listener_ = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
            [this](const std::string& text, float, float) { texts.push_back(text); });
    }
    ~Toasts() { listener_->Unregister(); }
    std::vector<std::string> texts;

private:
    std::shared_ptr<IEventListener> listener_;
};

class AutoRoundTest : public RoundTest {
protected:
    AutoRoundTest() : RoundTest(true) {}
};

TEST_F(AutoRoundTest, StepsRunInOrderFromDealToDeclareAndTheBoardSettlesOnce) {
    // Read before the table opens, so that the final comparison covers whatever the round does to
    // the wallet.
    const std::int64_t before = AssetDataManager::Instance().GetCoins();
    // With false the call returns early enough for the trace to catch the Start step.
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000), false));
    std::vector<GameActionType> trace;
    const bool declared = app_.RunUntil(
        [&] {
            const GameActionType head = GameRuntime::Instance()->actionQueue().HeadType();
            // A step is noted when it differs from the one before, so one that lasts many frames
            // appears once. Idle is taken out later, which means a step entered twice with Idle
            // between would still appear twice and fail the comparison.
            if (trace.empty() || trace.back() != head) trace.push_back(head);
            return DeclareBoard() && DeclareBoard()->HasStarted();
        },
        900);
    ASSERT_TRUE(declared);
    trace.erase(std::remove(trace.begin(), trace.end(), GameActionType::Idle), trace.end());
    const std::vector<GameActionType> expected{
        GameActionType::Start,        GameActionType::Shuffle,
        GameActionType::Deal,         GameActionType::DiscardFirstCard,
        GameActionType::MakeWildCard, GameActionType::AutoSort,
        GameActionType::MakeBanker,   GameActionType::CatchAndDrop,
        GameActionType::Declare};
    EXPECT_EQ(trace, expected);

    // Under newbie protection the robots never declare: the auto-played human wins.
    DlgGameDeclare* board = DeclareBoard();
    EXPECT_TRUE(board->Settlement().humanWon);
    EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1);
    // The expected prize is computed from stake 1000, exponent 0 and the points on the board. The
    // wallet must have grown by exactly this, which a second payment would break.
    const std::int64_t won = GameSettlement::LevelCoinsWon(1000, 0, board->Settlement().maxPoints);
    EXPECT_EQ(board->Settlement().coinsWon, won);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), before + won);
    EXPECT_EQ(AssetDataManager::Instance().GetWithheldCoins(), 0);

    // Three rows for three seats, each showing its hand; then the board leads to the win dialog.
    ASSERT_TRUE(app_.RunUntil([&] { return board->CountdownRunning(); }, 10));
    // Rows fill from the top without gaps, whatever the seat numbers are: three seats use rows 0
    // to 2, and rows 3 and 4 stay off.
    EXPECT_TRUE(board->Row(0)->IsShown());
    EXPECT_TRUE(board->Row(1)->GetNode().ActiveSelf());
    EXPECT_TRUE(board->Row(2)->GetNode().ActiveSelf());
    EXPECT_FALSE(board->Row(3)->GetNode().ActiveSelf());
    EXPECT_FALSE(board->Row(4)->GetNode().ActiveSelf());
    EXPECT_TRUE(board->Row(0)->IsWinner());
    EXPECT_GT(board->Row(0)->FrameCount(), 0);
    LogLines wins("Dialog: open DlgGameWin");
    // Taps and the countdown both ask to go on: the board proceeds once, to the win dialog.
    board->Proceed();
    board->Proceed();
    // Long enough for the countdown to run out as well, so its own request is counted along with
    // the two calls.
    app_.RunFor(7);
    EXPECT_EQ(wins.lines.size(), 1u);
}

TEST_F(RoundTest, MatchStakeIsWithheldDuringTheRoundAndChargedOnLeave) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 3, 500)));
    // A match holds back 40 stakes: 500 times 40 is 20000.
    EXPECT_EQ(wallet.GetWithheldCoins(), 20000);
    // Set below the reserve on purpose, so that the charge of 20000 meets a balance of 15000.
    wallet.SetCoins(15000);
    LogLines lost("GameRuntime: the human left the table");
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
    // The event is deferred, so one frame must run before its effects can be checked.
    app_.Host().Step(TableApp::kFrame);
    EXPECT_TRUE(Model().IsGameOver);
    EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1);
    // The balance stops at 0; the reserve is released.
    EXPECT_EQ(wallet.GetCoins(), 0);
    EXPECT_EQ(wallet.GetWithheldCoins(), 0);
    app_.RunFor(0.5);
    EXPECT_NE(DialogManager::Instance()->DialogAlreadyOpened<DlgGameLose>(), nullptr);
    ASSERT_EQ(lost.lines.size(), 1u);
    // The log names the full loss, although the wallet could give up just 15000.
    EXPECT_NE(lost.lines[0].find("20000 coins lost"), std::string::npos);
}

TEST_F(RoundTest, LevelLeaveChargesNothingAndShowsTheStakeTimesTheMultiplier) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    const std::int64_t before = wallet.GetCoins();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000, 2)));
    EXPECT_EQ(wallet.GetWithheldCoins(), 0);
    LogLines lost("GameRuntime: the human left the table");
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
    app_.RunFor(0.5);
    EXPECT_EQ(wallet.GetCoins(), before);
    ASSERT_EQ(lost.lines.size(), 1u);
    // Stake 1000 with exponent 2 gives 1000 times 4. The sum is reported while the balance stays
    // as it was.
    EXPECT_NE(lost.lines[0].find("4000 coins lost"), std::string::npos);
}

TEST_F(RoundTest, AStakeWithheldByACutOffMatchIsChargedAtTheNextStart) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 2, 300)));
    // The reserve is not yet taken from the balance: 40 stakes of 300, or 12000, go off at the
    // next start.
    const std::int64_t coins = AssetDataManager::Instance().GetCoins();
    // The app is closed here; the next run reads the same wallet file.
    AssetDataManager next(app_.DataDir(), GoodsManager::Instance());
    bool reported = false;
    next.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { reported = true; });
    // Loading is waited for in real time, not on the manual clock. The flag is captured by
    // reference and must outlive the callback.
    ASSERT_TRUE(app_.RunUntilRealTime([&] { return reported; }, 10));
    EXPECT_EQ(next.GetCoins(), coins - 12000);
    EXPECT_EQ(next.GetWithheldCoins(), 0);
}

TEST_F(RoundTest, ALeaveDuringARobotTurnAndALateDeclareSettleOnce) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 3, 100)));
    // The human starts under newbie protection; its turn times out and the robot plays.
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            GamePlayer* current = Model().currentPlayer();
            return current && !current->IsPlayer0();
        },
        40));
    const std::int64_t coins = wallet.GetCoins();
    const auto robot = Model().currentPlayer()->playerNo;
    LumoEventBus::DispatchDeferred<EventID::OnForceGameOver>();
    app_.Host().Step(TableApp::kFrame);
    // The robot declares after the human has left. The round is already settled, so this must
    // neither settle it again nor charge a second time.
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(robot);
    app_.Host().Step(TableApp::kFrame);
    EXPECT_EQ(GameRuntime::Instance()->SettlementCount(), 1);
    // 40 stakes of 100 make 4000.
    EXPECT_EQ(wallet.GetCoins(), coins - 4000);
    // Gives a late declare board time to appear, so its absence means something.
    app_.RunFor(8);
    EXPECT_EQ(DeclareBoard(), nullptr);
    EXPECT_EQ(wallet.GetCoins(), coins - 4000);
    EXPECT_NE(DialogManager::Instance()->DialogAlreadyOpened<DlgGameLose>(), nullptr);
}

TEST_F(RoundTest, TheTurnTimerDrawsAndDiscardsForTheHuman) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));
    // Kept to compare by address later: the automatic discard must put another card on top.
    CardData* top = Cards().TopDiscardCard();
    // 0.9 s of pulse, then 30 s on the ring.
    app_.RunFor(30.5);
    EXPECT_EQ(Human().playerTurnState, PlayerTurnState::Draw);
    app_.RunFor(1.0);
    EXPECT_EQ(Human().ClosedCardDrawn, 1);
    // One card drawn from the closed pile and one discarded bring the hand from 13 to 14 and back
    // to 13.
    EXPECT_EQ(Human().handCards().size(), 13u);
    EXPECT_NE(Cards().TopDiscardCard(), top);
    GamePlayer* current = Model().currentPlayer();
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->IsPlayer0());
    EXPECT_FALSE(Human().CountDown()->IsRunning());
}

TEST_F(RoundTest, ASecondDrawInOneTurnIsRefused) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));
    // Three draws are asked for with no frame between them, by two different routes and from both
    // piles. The first one counts, so the hand ends at 14.
    Cards().DoDrawClosedCard();
    Human().Player0DrawClosedCard();
    Human().Player0DrawDiscardedCard();
    app_.RunFor(1);
    EXPECT_EQ(Human().handCards().size(), 14u);
    EXPECT_EQ(Human().ClosedCardDrawn, 1);
    EXPECT_EQ(Human().DiscardedCardDrawn, 0);
    EXPECT_EQ(Human().playerTurnState, PlayerTurnState::Discard);
}

TEST_F(RoundTest, ATimeOutFiresOnlyForTheCurrentSeatAndATurnEndedInItsPulseGetsNoTimer) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));
    int timeOuts = 0;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnPlayerTimeOut>(
        [&](rummy::PlayerNo) { ++timeOuts; });
    // It is the human's turn, so a time-out on another seat must not send the event.
    Model().GetPlayer(PlayerNo::Player2)->OnTurnTimeOut();
    EXPECT_EQ(timeOuts, 0);

    // A new turn whose pulse is cut short by its end never starts the ring.
    Human().TurnToPlayerEnd();
    Human().TurnToPlayerStart();
    // 0.3 s is inside the 0.9 s pulse. The 2 s that follow go well beyond the moment the ring
    // would have started.
    app_.RunFor(0.3);
    Human().TurnToPlayerEnd();
    app_.RunFor(2);
    EXPECT_FALSE(Human().CountDown()->IsRunning());
    // The listener writes to a local counter, so it has to go before the test returns.
    listener->Unregister();
}

TEST_F(RoundTest, PileClicksExplainWhyTheyRefuse) {
    // Made before the table opens, so that no toast of this round is missed.
    Toasts toasts;
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));

    // A paper joker on top cannot be taken; the human stays in its draw.
    CardData* joker = Cards().AssignNextCard(rummy::GameModel::Joker1);
    if (!joker) joker = Cards().AssignNextCard(rummy::GameModel::Joker2);
    ASSERT_NE(joker, nullptr) << "both paper jokers were dealt";
    Cards().DiscardCard(joker);
    Cards().EnablePlayer0Draw(true, false);
    Cards().OnDiscardPileClick();
    app_.RunFor(0.1);
    EXPECT_EQ(Human().playerTurnState, PlayerTurnState::Draw);
    EXPECT_EQ(Human().handCards().size(), 13u);

    Cards().OnClosedPileClick();
    app_.RunFor(0.5);
    EXPECT_EQ(Human().handCards().size(), 14u);
    // The first click drew a card and moved the turn to its discard phase, so this second one is
    // refused with the second message.
    Cards().OnClosedPileClick();
    app_.RunFor(0.1);
    // The human does nothing more, so the turn timer ends its turn; the last click then falls into
    // another player's turn.
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            GamePlayer* current = Model().currentPlayer();
            return current && !current->IsPlayer0();
        },
        40));
    Cards().OnDiscardPileClick();
    app_.RunFor(0.1);
    // Compares the whole list, so the order counts and an extra toast would fail as well.
    EXPECT_EQ(toasts.texts,
              (std::vector<std::string>{"Can not draw JOKER card!", "You need to discard a card.",
                                        "It is not your turn to draw."}));
}

TEST_F(RoundTest, TheDiscardTopViewFollowsARefillAndRecycledViewsStopTheirMoves) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));
    // Leaves two cards in the closed pile, too few to exchange a hand of 13, so the exchange has
    // to refill from the discard pile.
    while (Cards().ClosedPile().size() > 2)
        Cards().DiscardCard(Cards().NextCard(false, false, false));
    Cards().UpdateDiscardTopCardAfterDiscard();
    ASSERT_TRUE(Cards().DiscardTopView()->GetNode().ActiveSelf());
    Cards().ExchangeSomeCards(Model().GetPlayer(PlayerNo::Player2)->handCards());
    EXPECT_TRUE(Cards().DiscardPile().empty());
    // The refill empties the discard pile, and the card view on top must vanish with it instead of
    // showing a card that is no longer there.
    EXPECT_FALSE(Cards().DiscardTopView()->GetNode().ActiveSelf());

    CardComponent* view = Cards().GetCard();
    ASSERT_NE(view, nullptr);
    view->GroupId = 3;
    // The move would take a full second. It is checked 0.1 s after recycling, so being inactive
    // means it was stopped and had not simply finished.
    engine::Tween move = view->DoLocalMove({300, 300, 0}, 1);
    Cards().RecycleCard(view);
    app_.RunFor(0.1);
    EXPECT_FALSE(move.IsActive());
    // A recycled view goes back to no group, -1, so its next user does not inherit group 3.
    EXPECT_EQ(view->GroupId, -1);
}

TEST_F(RoundTest, SeatsInPlayFollowThePlayerNumber) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    const auto seats = Model().WorkingGamePlayers();
    ASSERT_EQ(seats.size(), 3u);
    // With three players the seats in play are 0, 2 and 3; seats 1 and 4 are switched off.
    EXPECT_EQ(seats[1]->playerNo, PlayerNo::Player2);
    EXPECT_EQ(seats[2]->playerNo, PlayerNo::Player3);
    EXPECT_FALSE(Model().GetPlayer(PlayerNo::Player1)->GetNode().ActiveSelf());
    EXPECT_FALSE(Model().GetPlayer(PlayerNo::Player4)->GetNode().ActiveSelf());
    const auto& profiles = Model().gameBoardLauncherArgs->opponentProfiles;
    // Profiles go by position among the seats in play, not by player number: Player2 gets the
    // first one.
    EXPECT_EQ(seats[1]->NickName, profiles[0].nickName());
    EXPECT_EQ(seats[2]->NickName, profiles[1].nickName());
    EXPECT_EQ(Human().NickName, "You");
    // Twelve flights for a 13-card hand: one face-down card stays behind.
    for (GamePlayer* seat : seats) {
        if (seat->IsPlayer0()) continue;
        // The cast relies on each seat other than the human's being a robot, which the skip above
        // leaves.
        EXPECT_EQ(static_cast<GamePlayerRobot*>(seat)->DealCardCount(), 1);
        EXPECT_EQ(seat->handCards().size(), 13u);
    }

    // Opening another table replaces the first, so the seats collected above must not be used from
    // here on. With two players the opponent sits in the middle at the top, at x = 0.
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 2, 100)));
    const engine::Vector3 top =
        Model().GetPlayer(PlayerNo::Player2)->GetNode().Rect().LocalPosition();
    EXPECT_FLOAT_EQ(top.x, 0);
    EXPECT_FLOAT_EQ(top.y, 586);
}

TEST_F(RoundTest, TheIdleFingerShowsAfterFiveSecondsWithoutATouch) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanDrawing, 5));
    GameInactivityGuide& guide = *GameRuntime::Instance()->gameInactivityGuide();
    EXPECT_FALSE(guide.IsStopped());
    // Checked on both sides of the limit: nothing yet after 5.0 s, the finger after 5.4 s.
    app_.RunFor(5.0);
    EXPECT_FALSE(guide.Finger()->IsPlaying());
    app_.RunFor(0.4);
    EXPECT_TRUE(guide.Finger()->IsPlaying());
    // A touch hides it and starts a new count.
    app_.Events().InjectPointerDown({10, 10});
    app_.RunFor(0.1);
    EXPECT_FALSE(guide.Finger()->IsPlaying());
    app_.Events().InjectPointerUp({10, 10});
}

}  // namespace
}  // namespace quillo::testing
