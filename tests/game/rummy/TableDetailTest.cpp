// The table's parts on the whole app: the board's settlement of both modes, the hands it shows,
// a round played with taps, the bottom bar's buttons, the newbie guide level and the banner area.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RoundTestSupport.h"
#include "RummyTestUtil.h"
#include "engine/core/Host.h"
#include "engine/ui/Canvas.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/DeclarePlayerItem.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/FixedBannerSafeArea.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GameSettlement.h"
#include "game/rummy/GameTestCards.h"
#include "game/rummy/GameTimeCountDown.h"
#include "game/rummy/RummyEvents.h"
#include "game/services/AdsManager.h"

namespace quillo::testing {
namespace {

using rummy::CardData;

// Serves as a wait condition while the scene is still changing, so a missing runtime or current
// player is a plain false. A human turn is not enough: the closed pile must accept a draw and the
// hand must not be gesture-locked.
bool HumanCanDraw() {
    GameRuntime* runtime = GameRuntime::Instance();
    if (!runtime) return false;
    GamePlayer* current = runtime->gameModel()->currentPlayer();
    return current && current->IsPlayer0() && runtime->cardsManager()->ClosedDrawEnabled() &&
           !runtime->player0HandGroupManager()->gestureLocked;
}

DlgGameDeclare* Board() {
    DialogManager* dialogs = DialogManager::Instance();
    DlgGameDeclare* board = dialogs ? dialogs->DialogAlreadyOpened<DlgGameDeclare>() : nullptr;
    // An opened dialog that has not started counts as no board, so tests waiting on this do not
    // read a settlement too early.
    return board && board->HasStarted() ? board : nullptr;
}

// A multiset keeps duplicates, so a card listed in two groups makes a comparison fail instead of
// vanishing. Just the first groupCount entries of the groups are read.
std::multiset<int> Ids(const rummy::HandGroupInfo& info) {
    std::multiset<int> ids;
    for (int g = 0; g < info.groupCount; ++g)
        for (const CardData* card : info.groups[static_cast<std::size_t>(g)].cards)
            ids.insert(card->id);
    for (const CardData* card : info.looseCards) ids.insert(card->id);
    return ids;
}

std::multiset<int> Ids(const std::vector<CardData*>& cards) {
    std::multiset<int> ids;
    for (const CardData* card : cards) ids.insert(card->id);
    return ids;
}

TEST_F(RoundTest, AMatchWonByTheHumanPaysThePotLessTheFee) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 4, 100, 0, 10)));
    // Read after the table has opened, so whatever opening it does to the wallet stays out of the
    // difference checked below.
    const std::int64_t coins = wallet.GetCoins();
    // Ends the round by event instead of by play, so the hands are still as dealt. The dispatch is
    // deferred, hence the wait for the board over the following frames.
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
    ASSERT_TRUE(app_.RunUntil([] { return Board() != nullptr; }, 5));
    DlgGameDeclare* board = Board();
    int sum = 0;
    // The human's own points are left out, although this hand was never really completed.
    for (GamePlayer* seat : Model().WorkingGamePlayers())
        if (!seat->IsPlayer0()) sum += seat->GetHandGroupInfo().points;
    EXPECT_EQ(board->Settlement().sumPoints, sum);
    const std::int64_t won = GameSettlement::MatchCoinsWon(100, 10, sum);
    EXPECT_EQ(board->Settlement().coinsWon, won);
    EXPECT_EQ(wallet.GetCoins(), coins + won);
    EXPECT_EQ(wallet.GetWithheldCoins(), 0);
    // Each robot's row shows what its points cost it.
    ASSERT_TRUE(app_.RunUntil([&] { return board->CountdownRunning(); }, 10));
    // Row 0 is the human, rows 1 to 3 the robots of this four-seat table. A robot left with 25
    // points shows 25 * 100 = 2500 coins; the fee does not enter its row.
    for (int row = 1; row <= 3; ++row) {
        DeclarePlayerItem* item = board->Row(row);
        EXPECT_FALSE(item->IsWinner());
        EXPECT_EQ(item->Coins(), item->Grouping().points * 100);
    }
    EXPECT_EQ(board->Row(0)->Coins(), won);
}

TEST_F(RoundTest, AMatchLostCostsTheHumansPointsDownToAnEmptyWallet) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Match, 3, 200)));
    // Set once the table is open, so the loss is taken from exactly 1000 coins.
    wallet.SetCoins(1000);
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player2);
    ASSERT_TRUE(app_.RunUntil([] { return Board() != nullptr; }, 5));
    const int points = Human().GetHandGroupInfo().points;
    EXPECT_FALSE(Board()->Settlement().humanWon);
    // The board states the full loss even when the wallet cannot cover it. With 30 points it says
    // 6000 and the wallet stops at 0; with 4 points it says 800 and 200 coins remain.
    EXPECT_EQ(Board()->Settlement().coinsLost, points * 200);
    EXPECT_EQ(wallet.GetCoins(), std::max<std::int64_t>(0, 1000 - points * 200));
}

TEST_F(RoundTest, ALevelWinPaysTheStakeTimesTheFactorAndTheMultiplier) {
    AssetDataManager& wallet = AssetDataManager::Instance();
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000, 2)));
    const std::int64_t coins = wallet.GetCoins();
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
    ASSERT_TRUE(app_.RunUntil([] { return Board() != nullptr; }, 5));
    // A level pays by the single highest robot hand, where a match adds them all up: robots with
    // 20 and 35 points count as 35 here, not 55.
    int highest = 0;
    for (GamePlayer* seat : Model().WorkingGamePlayers())
        if (!seat->IsPlayer0()) highest = std::max(highest, seat->GetHandGroupInfo().points);
    EXPECT_EQ(wallet.GetCoins(), coins + GameSettlement::LevelCoinsWon(1000, 2, highest));
}

TEST_F(RoundTest, TheBoardShowsEveryHandAsItIsAtTheDeclare) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    // A card changes hands after the robot's last grouping, as feeding and exchanges do.
    GamePlayer& robot = *Model().GetPlayer(PlayerNo::Player3);
    CardData* taken = robot.handCards().front();
    CardData* given = Cards().NextCard(false, false, false);
    // The hand keeps its size, but a grouping made before the swap still names the taken card. A
    // board that relied on it would list the wrong id and fail the comparison below.
    robot.handCards().front() = given;
    Cards().DiscardCard(taken);
    LumoEventBus::DispatchDeferred<EventID::OnGameOver>(PlayerNo::Player0);
    ASSERT_TRUE(app_.RunUntil([] { return Board() != nullptr; }, 5));
    ASSERT_TRUE(app_.RunUntil([] { return Board()->CountdownRunning(); }, 10));
    // Rows follow the order of WorkingGamePlayers. Comparing ids as multisets leaves the
    // arrangement into groups free and checks just which cards are shown.
    for (int row = 0; row < 3; ++row) {
        DeclarePlayerItem* item = Board()->Row(row);
        const GamePlayer& seat = *Model().WorkingGamePlayers()[static_cast<std::size_t>(row)];
        EXPECT_EQ(Ids(item->Grouping()), Ids(seat.handCards())) << "row " << row;
    }
}

TEST_F(RoundTest, ARoundIsPlayedToTheDeclareWithTaps) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    GameBoardBottomArea& bar = *GameRuntime::Instance()->gameBoardBottomArea();
    int turns = 0;
    // Each pass is one human turn: draw, then declare or discard. The cap of 200 turns keeps a
    // round that never finishes from looping forever; the wait after the loop then fails the test.
    while (!Board() && turns < 200) {
        // The board also ends this wait, because a round can finish while another seat is playing
        // and no further human turn would come.
        ASSERT_TRUE(app_.RunUntil([] { return HumanCanDraw() || Board(); }, 60)) << turns;
        if (Board()) break;
        ++turns;
        ASSERT_TRUE(Tap(Cards().GetNode().Find("ClosedCardDraw")));
        // The tap merely starts the draw. The card is ready to be played once the turn state is
        // Discard and the hand has released its gesture lock.
        ASSERT_TRUE(app_.RunUntil(
            [&] {
                return Human().playerTurnState == PlayerTurnState::Discard &&
                       !HandView().gestureLocked;
            },
            3));
        app_.RunFor(0.1);
        // The declare button takes precedence: when it is showing, the round is finished with it
        // and no card is discarded.
        if (bar.DeclareButton()->GetNode().ActiveInHierarchy()) {
            ASSERT_TRUE(Tap(&bar.DeclareButton()->GetNode()));
        } else {
            CardComponent* least =
                HandView().GetCardComponentByCardData(Human().FindLeastWeightCardToDiscard());
            ASSERT_NE(least, nullptr);
            ASSERT_TRUE(TapAt(&least->GetNode(), {-32, 0}));
            app_.RunFor(0.1);
            // The discard button is not told which card to drop, so the tap on the card must have
            // focused the intended one first.
            ASSERT_EQ(HandView().focusedCard(), least);
            ASSERT_TRUE(Tap(&bar.DiscardButton()->GetNode()));
        }
        // The draw brought the hand to 14 cards, so 13 means that the discard has gone through.
        // After a declare it is the board that ends the wait.
        ASSERT_TRUE(app_.RunUntil(
            [&] { return Human().handCards().size() == 13u || Board() != nullptr; }, 3));
    }
    ASSERT_TRUE(app_.RunUntil([] { return Board() != nullptr; }, 10));
    EXPECT_TRUE(Board()->Settlement().humanWon);
    EXPECT_GT(turns, 0);
}

TEST_F(RoundTest, TheBottomBarIgnoresSortDuringAFlightAndDeclareOnceUnusable) {
    std::vector<std::string> toasts;
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnShowToast>(
        [&](const std::string& text, float, float) { toasts.push_back(text); });
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    ASSERT_TRUE(app_.RunUntil(HumanCanDraw, 5));
    GameBoardBottomArea& bar = *GameRuntime::Instance()->gameBoardBottomArea();
    // First click with the hand at rest, to show that the button does answer. The exact comparison
    // also requires that opening the table raised no toast of its own.
    bar.OnButtonBestSortClick();
    app_.RunFor(0.5);
    EXPECT_EQ(toasts, std::vector<std::string>{"It's already the best sort."});
    Cards().DoDrawClosedCard();
    ASSERT_EQ(Human().playerTurnState, PlayerTurnState::Drawing);
    bar.OnButtonBestSortClick();
    app_.RunFor(0.5);
    // Still one toast: the click made while the card was being drawn has added nothing.
    EXPECT_EQ(toasts.size(), 1u);

    bar.ShowDeclareButton(true);
    EXPECT_TRUE(bar.DeclareButton()->GetNode().ActiveSelf());
    bar.OnButtonDeclareClick();
    EXPECT_FALSE(bar.DeclareButton()->interactable());
    // Once declare has been clicked, a request to hide the button has no effect: it stays visible
    // but cannot be pressed again.
    bar.ShowDeclareButton(false);
    EXPECT_TRUE(bar.DeclareButton()->GetNode().ActiveSelf());
    // The listener refers to the local vector, so it is removed before that vector goes out of
    // scope.
    listener->Unregister();
}

// A fresh player's first table is the newbie guide level: scripted cards, no turn timer for
// the human, no idle finger, and the guide's step acts by itself after 10 s.
TEST_F(RoundTest, TheFirstTableIsTheScriptedNewbieGuide) {
    // Opens no table itself: the one already running when the test begins is the subject.
    GameRuntime* runtime = GameRuntime::Instance();
    ASSERT_NE(runtime, nullptr);
    ASSERT_TRUE(Model().IsNewbieGuideLevel());
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            GamePlayer* current = Model().currentPlayer();
            return current && current->IsPlayer0() &&
                   runtime->actionQueue().HeadType() == GameActionType::CatchAndDrop;
        },
        20));
    EXPECT_EQ(Cards().WildCardData()->id, 24);
    // The two waits lie on either side of the guide's 10 s: after 5 s the hand still has 13 cards,
    // after 5 + 6 = 11 s the draw has happened unaided.
    app_.RunFor(5);
    EXPECT_FALSE(Human().CountDown()->IsRunning());
    EXPECT_TRUE(runtime->gameInactivityGuide()->IsStopped());
    EXPECT_EQ(Human().handCards().size(), 13u);
    app_.RunFor(6);
    EXPECT_EQ(Human().ClosedCardDrawn, 1);
    // The drawn card is scripted as well, so it is looked for by its id.
    const auto& hand = Human().handCards();
    EXPECT_TRUE(
        std::any_of(hand.begin(), hand.end(), [](const CardData* c) { return c->id == 14; }));
    EXPECT_FALSE(runtime->gameInactivityGuide()->Finger()->IsPlaying());
}

TEST_F(RoundTest, AnAutomaticDeclareNeedsTheThirteenCardsLeftToScoreZero) {
    ASSERT_TRUE(OpenTable(TableArgs(GameMode::Level, 3, 1000)));
    std::vector<CardData*> saved = Human().handCards();
    // Fourteen cards: runs of 4, 3, 3 and 3 make thirteen, and C2 is left over.
    std::vector<CardData*> hand =
        rummy::test::Cards(Model(), "H2 H3 H4 H5 S5 S6 S7 D8 D9 D10 C11 C12 C13 C2");
    std::vector<bool> flags;
    // The joker flags live on the model's own cards. They are cleared so that none of these stands
    // in for another, and kept in hand order to be put back at the end.
    for (CardData* card : hand) {
        flags.push_back(card->isJoker);
        card->isJoker = false;
    }
    Human().handCards() = hand;
    Human().SearchBestAutoGroup();
    EXPECT_EQ(Human().GetHandGroupInfo().points, 0);
    // A score of zero does not tell which card may go. Without C2 the four runs remain whole;
    // without H3 the heart run breaks and H2 is stranded.
    EXPECT_TRUE(Human().WinsWithout(hand.back()));
    EXPECT_FALSE(Human().WinsWithout(hand[1]));
    EXPECT_FALSE(Human().WinsWithout(saved.front()));
    for (std::size_t i = 0; i < hand.size(); ++i) hand[i]->isJoker = flags[i];
    Human().handCards() = saved;
}

TEST(TableDebugRowsTest, OnlyRobotSeatsHaveARow) {
    engine::Host host;
    engine::Node* tests = host.Root().AddChild("TestCards");
    for (int i = 1; i <= 4; ++i) tests->AddChild("TestPlayerCards" + std::to_string(i));
    auto* rows = tests->AddComponent<GameTestCards>();
    EXPECT_EQ(rows->GetTestPlayerCardsByPlayerNo(PlayerNo::Player3)->Name(), "TestPlayerCards3");
    // The human seat has no row, and asking for one throws instead of returning null.
    EXPECT_THROW(rows->GetTestPlayerCardsByPlayerNo(PlayerNo::Player0), std::out_of_range);
}

TEST(FixedBannerSafeAreaTest, TheLowerEdgeClearsTheBannerInTheCanvasUnits) {
    const struct {
        float referenceWidth;
        float bannerHeight;
        float offset;
    } cases[] = {{720, 100, 100}, {1080, 100, 150}, {720, 160, 160}, {360, 100, 50}};
    for (const auto& c : cases) {
        engine::Host host;
        engine::Node* root = host.Root().AddChild("Canvas");
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->referenceResolution = {c.referenceWidth, 1600};
        engine::Node* area = root->AddChild("FixedBannerSafeArea");
        // Anchored corner to corner with no extra size, the area starts out filling the canvas, so
        // its lower offset shows what the component has added.
        area->Rect().anchorMin = {0, 0};
        area->Rect().anchorMax = {1, 1};
        area->Rect().sizeDelta = {0, 0};
        // The height is a static shared by the whole process, so it is put back after each case.
        // The checks are EXPECTs, so a mismatch does not skip that.
        const float saved = AdsManager::BannerHeight;
        AdsManager::BannerHeight = c.bannerHeight;
        area->AddComponent<FixedBannerSafeArea>();
        host.Step(1.0 / 60);
        EXPECT_FLOAT_EQ(area->Rect().OffsetMin().y, c.offset) << c.referenceWidth;
        EXPECT_FLOAT_EQ(area->Rect().OffsetMin().x, 0);
        AdsManager::BannerHeight = saved;
        // The bus outlives this case's host; clearing it keeps listeners from one case out of the
        // next.
        LumoEventBus::Instance().ClearAll();
    }
}

}  // namespace
}  // namespace quillo::testing
