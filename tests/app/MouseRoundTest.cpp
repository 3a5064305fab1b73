// A new player's first table played with the mouse through a real SDL window: every press and
// release goes through SDL's event queue, as when a person plays, from the deal to the declare.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/Camera.h"
#include "engine/ui/UiSystem.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/scenes/SceneLoader.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LevelStartBottom.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/rummy/CardComponent.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/DlgGameDeclare.h"
#include "game/rummy/GameBoardBottomArea.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/GameRuntime.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/RummyCardComponents.h"
#include "tests/game/rummy/TableAppFixture.h"

namespace quillo {
namespace {

using testing::TableApp;

class MouseRound {
public:
    explicit MouseRound(TableApp& app) : app_(app) {}

    // Presses and releases the left button at a world point through SDL's queue.
    void Click(engine::Vector3 world) {
        const engine::Vector2 screen = app_.Window()->uiCamera->WorldToScreenPoint(world).XY();
        const engine::Vector2 at = ToWindow(screen);
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        app_.RunFor(2 * TableApp::kFrame);
        Push(SDL_MOUSEBUTTONUP, at);
        app_.RunFor(2 * TableApp::kFrame);
        ++clicks_;
    }
    void Click(const engine::Node& node) { Click(node.Rect().Position()); }
    int Clicks() const { return clicks_; }

private:
    // The window renderer maps window pixels to screen points affinely; invert it from two
    // samples.
    engine::Vector2 ToWindow(engine::Vector2 screen) const {
        engine::WindowRenderer& window = *app_.SdlWindow();
        const engine::Vector2 origin = window.WindowToScreen(0, 0);
        const engine::Vector2 unit = window.WindowToScreen(100, 100);
        const float sx = (unit.x - origin.x) / 100;
        const float sy = (unit.y - origin.y) / 100;
        return {(screen.x - origin.x) / sx, (screen.y - origin.y) / sy};
    }
    void Push(Uint32 type, engine::Vector2 at) {
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = app_.SdlWindow()->WindowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = app_.SdlWindow()->WindowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    TableApp& app_;
    int clicks_ = 0;
};

TEST(MouseRound, ANewPlayersFirstTablePlaysFromDealToDeclareWithTheMouse) {
    TableApp app({.window = true, .seed = 11});
    if (!app.SdlWindow()) GTEST_SKIP() << "no SDL window can be opened here";
    ASSERT_TRUE(app.WaitForFirstScene());
    ASSERT_TRUE(app.RunUntil([] { return GameRuntime::Instance() != nullptr; }, 5));
    GameRuntime& runtime = *GameRuntime::Instance();
    GameModel& model = *runtime.gameModel();
    CardsManager& piles = *runtime.cardsManager();
    Player0HandGroupManager& hand = *runtime.player0HandGroupManager();
    GameBoardBottomArea& bar = *runtime.gameBoardBottomArea();
    MouseRound mouse(app);

    // The first draw's guide darkens the whole table, the hand's cards included: its dark layer
    // draws after every card of the hand.
    GuideHolder* guide = runtime.guideHolder();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(app.RunUntil([&] { return guide->Showing(); }, 30));
    app.RunFor(GuideHolder::kMoveTime + 0.1);
    {
        const auto items = engine::UiSystem::Of(app.Host())->CollectDrawItems();
        auto drawnAt = [&](const engine::Node& node) {
            int last = -1;
            for (int i = 0; i < static_cast<int>(items.size()); ++i)
                for (const engine::Node* n = &items[i].graphic->GetNode(); n; n = n->Parent())
                    if (n == &node) last = i;
            return last;
        };
        const int dim = drawnAt(guide->DimBackground()->GetNode());
        ASSERT_GE(dim, 0);
        ASSERT_FALSE(hand.HandViews().empty());
        for (CardComponent* card : hand.HandViews()) EXPECT_LT(drawnAt(card->GetNode()), dim);
        EXPECT_GT(drawnAt(guide->TipBackground()->GetNode()), dim);
    }

    int humanTurns = 0;
    const bool over = app.RunUntil(
        [&] {
            if (model.IsGameOver) return true;
            GamePlayer0* human = model.player0();
            if (!human || !model.IsCurrent(human) || hand.gestureLocked) return false;
            if (human->playerTurnState == PlayerTurnState::Draw) {
                ++humanTurns;
                mouse.Click(piles.GetClosedCardPosition());
            } else if (human->playerTurnState == PlayerTurnState::Discard) {
                LumoButton* declare = bar.DeclareButton();
                if (declare && declare->GetNode().ActiveInHierarchy()) {
                    mouse.Click(declare->GetNode());
                    return false;
                }
                CardData* card = human->FindLeastWeightCardToDiscard();
                CardComponent* view = card ? hand.GetCardComponentByCardData(card) : nullptr;
                if (!view) view = hand.HandViews().back();
                // The card's own left part: the next card of its group covers the rest.
                mouse.Click(view->Rect().TransformPoint({-25, 0, 0}));
                if (LumoButton* discard = bar.DiscardButton(); discard && discard->Interactable())
                    mouse.Click(discard->GetNode());
            }
            return false;
        },
        900);
    ASSERT_TRUE(over) << "the round did not end; human turns " << humanTurns;
    EXPECT_GT(humanTurns, 0);
    EXPECT_GT(mouse.Clicks(), humanTurns);

    // The declare board: a click on its background moves on at once.
    DlgGameDeclare* board = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            DialogManager* dialogs = DialogManager::Instance();
            board = dialogs ? dialogs->DialogAlreadyOpened<DlgGameDeclare>() : nullptr;
            return board && board->CountdownRunning();
        },
        30));
    engine::Node* background = FindBoundNode(board->GetNode(), "ImageBgButton");
    ASSERT_NE(background, nullptr);
    // Whatever guide step was up when the round ended went with it.
    EXPECT_FALSE(guide->Showing());
    // Moving on may close the board within the click's frames, so it is held weakly.
    const engine::Handle<DlgGameDeclare> held(board);
    mouse.Click(*background);
    EXPECT_TRUE(!held || held->Proceeded()) << "the click did not move the board on";
    EXPECT_EQ(runtime.SettlementCount(), 1);
}

// From the lobby to a table with the mouse: Challenge opens the level start, Play pays and the
// matchmaking screen leads to the level's table.
TEST(MouseRound, ChallengeThenPlayReachATableWithTheMouse) {
    TableApp app({.window = true, .seed = 11});
    if (!app.SdlWindow()) GTEST_SKIP() << "no SDL window can be opened here";
    ASSERT_TRUE(app.WaitForFirstScene());
    app.Window()->GoToScene(SceneID::SceneLobby);
    ASSERT_TRUE(app.RunUntilRealTime(
        [] {
            LobbyScene* lobby = LobbyScene::Instance();
            return lobby && lobby->FlowState() == LobbyFlowState::CheckAndAutoPop;
        },
        10));
    app.RunFor(0.2);
    MouseRound mouse(app);
    mouse.Click(LobbyScene::Instance()->Entrance()->First()->ChallengeButton()->GetNode());
    DlgLevelStart* dialog = nullptr;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            dialog = DialogManager::Instance()->DialogAlreadyOpened<DlgLevelStart>();
            return dialog != nullptr;
        },
        1))
        << "Challenge opened no level start";
    // Past the open animation.
    app.RunFor(0.6);
    mouse.Click(dialog->Bottom()->PlayButton()->GetNode());
    ASSERT_TRUE(app.RunUntil([] { return GameRuntime::Instance() != nullptr; }, 15))
        << "Play reached no table";
    EXPECT_EQ(GameRuntime::CurrentModel()->Mode(), GameMode::Level);
}

}  // namespace
}  // namespace quillo
