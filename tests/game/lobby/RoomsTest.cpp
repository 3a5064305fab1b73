// The room list on the whole headless app: the recommended room and its scroll position, room
// entry with and without enough coins, the player-number choice, the pages' idle finger and the
// top bar's way back. Pictures of the room list are written beside the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/config/rows/RecordSchema.h"
#include "game/data/AssetDataManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/EntranceInactivityGuide.h"
#include "game/lobby/EntranceManager.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LobbyCoinUI.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyTopAreaUI.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/PlayerNumberSelector.h"
#include "game/lobby/SecondEntrance.h"
#include "game/lobby/SecondEntranceItem.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GameRuntime.h"

namespace quillo::testing {
namespace {

TEST(RoomChoice, TheRecommendedRoomAndItsScrollPosition) {
    struct Case {
        std::vector<std::int64_t> costs;
        std::int64_t coins;
        std::optional<std::size_t> index;
        std::optional<float> position;
    };
    // The expected rooms fit the rule of the first room whose cost x 80 reaches a third of the
    // coins. For 100000 coins that is 33333: 100 gives 8000, 500 gives 40000, so index 1. The
    // scroll position is the index over the last index, here 1 / 4.
    const Case cases[] = {
        {{100, 500, 2000, 10000, 50000}, 100000, 1, 0.25f},
        {{50, 100, 200, 500, 1000}, 60000, 3, 0.75f},
        {{50, 100, 200, 500, 1000}, 240001 * 3, std::nullopt, std::nullopt},  // none qualifies
        {{50, 100, 200, 500, 1000}, 0, 0, 0.0f},
        {{500}, 1000, 0, std::nullopt},  // one room: nowhere to scroll, no 0 / 0
        {{}, 1000, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::vector<EntranceRow> rows;
        for (std::int64_t cost : c.costs)
            rows.push_back(RecordSchema::Make<EntranceRow>(1, cost, 10.0f, 0, PackLevel::One));
        // Pointers are taken in a second loop, after all rows are in place, since a growing vector
        // would move the rows and leave earlier pointers dangling.
        std::vector<const EntranceRow*> rooms;
        for (const EntranceRow& row : rows) rooms.push_back(&row);
        const auto k = EntranceManager::RecommendedRoom(rooms, c.coins);
        EXPECT_EQ(k, c.index) << "coins " << c.coins << ", rooms " << rooms.size();
        // No recommended room means no position either, so the scroll function is not asked.
        const auto position = k ? EntranceManager::ScrollPosition(*k, rooms.size()) : std::nullopt;
        EXPECT_EQ(position, c.position) << "coins " << c.coins << ", rooms " << rooms.size();
    }
}

// Gives the room tests a running app and short ways to the lobby's two pages. Each accessor goes
// through the current lobby, because the pages are replaced at every entry.
class RoomsTest : public ::testing::Test {
protected:
    explicit RoomsTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override { ASSERT_TRUE(app_.WaitForFirstScene()); }

    void EnterIdleLobby() { ASSERT_TRUE(testing::EnterIdleLobby(app_)); }
    static LobbyEntrance* Entrance() { return LobbyScene::Instance()->Entrance(); }
    static SecondEntrance* Rooms() { return Entrance()->Second(); }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }

    // Taps a node by its path without the first part, so a node at "A/B/C" is tapped as "B/C".
    // Returns false for a null node and for one whose path has no parent part.
    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        return slash != std::string::npos && app_.Events().Tap(path.substr(slash + 1));
    }
    // The room list, its first scroll done.
    void OpenRooms() {
        // Needs the first page in front, as it taps that page's button. Tests that open the list
        // repeatedly must switch back first.
        ASSERT_TRUE(Tap(&Entrance()->First()->OnlineButton()->GetNode()));
        app_.RunFor(0.1);
        ASSERT_EQ(Entrance()->CurrentEntrance(), LobbyEntranceType::Second);
    }
    // Waits for the table's model and returns the args it was launched with, or null if no table
    // comes within 15 s; callers must check before reading.
    std::shared_ptr<GameBoardLauncherArgs> TableArgs() {
        if (!app_.RunUntil([] { return GameRuntime::CurrentModel() != nullptr; }, 15))
            return nullptr;
        return GameRuntime::CurrentModel()->gameBoardLauncherArgs;
    }
    static FingerComponent* Finger(IdleFingerHint* guide) { return guide->Finger(); }

    TableApp app_;
};

TEST_F(RoomsTest, OnlineOpensTheRoomListAndTheBackButtonReturnsThroughItsPlacement) {
    EnterIdleLobby();
    LobbyTopAreaUI* top = LobbyTopAreaUI::Instance();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->BackButton()->GetNode().ActiveSelf());
    EXPECT_TRUE(top->Coin()->AddCoin()->ActiveSelf()) << "the shop's button";
    // The starting state is checked first, so that the changes after opening the list are known to
    // come from it.
    EXPECT_FALSE(Rooms()->IsInForeground());
    OpenRooms();
    EXPECT_TRUE(Rooms()->IsInForeground());
    EXPECT_FALSE(Entrance()->First()->IsInForeground());
    EXPECT_TRUE(top->BackButton()->GetNode().ActiveSelf());
    EXPECT_FALSE(top->GetNode().Find("Avatar")->ActiveSelf());
    // The shipped rooms, cheapest first.
    const std::int64_t costs[] = {50, 100, 200, 500, 1000};
    for (int i = 0; i < SecondEntrance::kCellCount; ++i) {
        SecondEntranceItem* cell = Rooms()->Cell(i);
        // ASSERT, because an unbound cell has a null room and the next line reads its cost.
        ASSERT_NE(cell->Entrance(), nullptr);
        EXPECT_EQ(cell->Entrance()->cost(), costs[i]);
        EXPECT_EQ(cell->CostLabel()->GetNumber(), costs[i]);
    }

    ASSERT_TRUE(Tap(&top->BackButton()->GetNode()));
    // The return goes through the button's placement first, so the page is polled for and not
    // expected in the next frame.
    ASSERT_TRUE(app_.RunUntil(
        [] { return Entrance()->CurrentEntrance() == LobbyEntranceType::First; }, 10));
    EXPECT_TRUE(Entrance()->First()->IsInForeground());
    EXPECT_FALSE(Rooms()->IsInForeground());
    EXPECT_FALSE(top->BackButton()->GetNode().ActiveSelf());
    EXPECT_TRUE(top->GetNode().Find("Avatar")->ActiveSelf());
}

TEST_F(RoomsTest, TheListScrollsToTheRecommendedRoomAndTheFingerPointsBesideIt) {
    EnterIdleLobby();
    struct Case {
        std::int64_t coins;
        int index;  // the room the finger is beside
        std::optional<float> position;
    };
    // 60000 coins: 500 x 80 = 40000 >= 20000, room 3 at 3 / 4; too rich: the cheapest room.
    const Case cases[] = {{60000, 3, 0.75f}, {3000, 0, 0.0f}, {100000000, 0, std::nullopt}};
    for (const Case& c : cases) {
        // Set before the list is opened, because the room is recommended from the coins held at
        // that moment.
        AssetDataManager::Instance().SetCoins(c.coins);
        engine::ScrollRect* scroll = Rooms()->Scroll();
        // 0.5 is none of the expected positions, so a list that was scrolled can be told from one
        // left alone.
        scroll->SetVerticalNormalizedPosition(0.5f);
        app_.RunFor(0.05);
        OpenRooms();
        if (c.position) {
            EXPECT_NEAR(scroll->VerticalNormalizedPosition(), *c.position, 1e-3) << c.coins;
        } else {
            EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-3) << "left unchanged";
        }
        SecondEntranceItem* target = Rooms()->Cell(c.index);
        const engine::Vector2 at = Rooms()->GetGuideFingerPosition();
        if (Rooms()->IsCellVisible(*target)) {
            // The finger stands 180 units to the side of the cell, in the cell's own space;
            // TransformPoint turns that into the world position compared here.
            const engine::Vector3 beside = target->GetNode().Rect().TransformPoint({180, 0, 0});
            EXPECT_NEAR(at.x, beside.x, 1e-2) << c.coins;
            EXPECT_NEAR(at.y, beside.y, 1e-2) << c.coins;
        } else {
            // The nearest visible cell instead.
            bool onVisible = false;
            // Any visible cell at the finger's height is accepted. Only the height is compared,
            // since the cells lie above one another in the list.
            for (int i = 0; i < SecondEntrance::kCellCount; ++i) {
                SecondEntranceItem* cell = Rooms()->Cell(i);
                const engine::Vector3 p = cell->GetNode().Rect().TransformPoint({180, 0, 0});
                if (Rooms()->IsCellVisible(*cell) && std::abs(p.y - at.y) < 1e-2) onVisible = true;
            }
            EXPECT_TRUE(onVisible) << c.coins;
        }
        // Back to the first page, where the next pass finds the button that opens the list.
        Entrance()->SwitchEntrance();
        app_.RunFor(0.05);
    }
}

TEST_F(RoomsTest, FewerRoomsHideTheSpareCellsAndNoRoomsLeaveNoFinger) {
    EnterIdleLobby();
    // Holds the rows for the whole test, because the cells are bound to pointers into it. It is
    // filled before the first pointer is taken.
    std::vector<EntranceRow> rows;
    for (std::int64_t cost : {100, 500, 2000})
        rows.push_back(RecordSchema::Make<EntranceRow>(1, cost, 10.0f, 0, PackLevel::One));
    struct Case {
        std::size_t count;
        int fingerCell;
    };
    // A third of the coins is 33333. Room 1 reaches it with 500 x 80 = 40000; with one room left,
    // 100 x 80 = 8000 falls short and the finger goes to the cheapest, cell 0.
    AssetDataManager::Instance().SetCoins(100000);  // room 1 when it is there
    for (const Case& c : {Case{3, 1}, Case{1, 0}, Case{0, -1}}) {
        std::vector<const EntranceRow*> rooms;
        for (std::size_t i = 0; i < c.count; ++i) rooms.push_back(&rows[i]);
        // Replaces the shipped rooms before the list is opened, so that opening works out the
        // scroll and the finger from these.
        Rooms()->BindRooms(rooms);
        OpenRooms();
        for (int i = 0; i < SecondEntrance::kCellCount; ++i)
            EXPECT_EQ(Rooms()->Cell(i)->GetNode().ActiveSelf(), i < static_cast<int>(c.count))
                << c.count << " rooms, cell " << i;
        // With no rooms there is no position to compare, so the guide itself must be at rest.
        if (c.fingerCell < 0) {
            EXPECT_TRUE(Rooms()->Guide()->IsStopped()) << "nothing to point at";
        } else {
            EXPECT_FALSE(Rooms()->Guide()->IsStopped());
            const engine::Vector3 beside =
                Rooms()->Cell(c.fingerCell)->GetNode().Rect().TransformPoint({180, 0, 0});
            EXPECT_NEAR(Rooms()->GetGuideFingerPosition().y, beside.y, 1e-2) << c.count;
        }
        Entrance()->SwitchEntrance();
        app_.RunFor(0.05);
    }
}

TEST_F(RoomsTest, ARoomIsEnteredWithEightyStakesAndNoCoinIsTaken) {
    EnterIdleLobby();
    // A number other than the fallback of 2, so the args below prove that the saved choice was
    // used.
    UserCacheData::Instance().SetPlayerNumber(3);
    OpenRooms();
    SecondEntranceItem* room = Rooms()->Cell(2);  // stake 200, fee 12, pack Two
    // Tells whether the cell still exists once the way to the table has begun, when the lobby may
    // be destroyed.
    engine::Handle<SecondEntranceItem> cell(room);
    // The room asks for 200 x 80 = 16000 coins, so 15999 is the largest amount that must be turned
    // away.
    AssetDataManager::Instance().SetCoins(200 * 80 - 1);
    room->OnEnterClick();
    app_.RunFor(0.05);
    ASSERT_NE(Dialogs().DialogAlreadyOpened<DlgOutOfCoin>(), nullptr) << "one coin short";
    EXPECT_FALSE(MatchLoadingManager::Instance().IsShowing());
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 200 * 80 - 1);
    // Removes the dialog directly, so the second attempt starts without anything over the room's
    // button.
    Dialogs().DialogAlreadyOpened<DlgOutOfCoin>()->GetNode().Destroy();
    app_.RunFor(0.05);

    // Exactly the limit, which must be enough.
    AssetDataManager::Instance().SetCoins(200 * 80);
    ASSERT_TRUE(Tap(&room->Button()->GetNode()));
    app_.Host().Step(TableApp::kFrame);
    EXPECT_TRUE(MatchLoadingManager::Instance().IsShowing());
    // A second tap on the way starts no second road; the step may already have taken the lobby,
    // and the cell with it, away.
    if (SecondEntranceItem* again = cell.Get()) again->OnEnterClick();
    auto args = TableArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->gameMode, GameMode::Match);
    EXPECT_EQ(args->stake.Get(), 200);
    EXPECT_FLOAT_EQ(args->feeRate, 12);
    EXPECT_EQ(args->packLevel, PackLevel::Two);
    EXPECT_EQ(args->playerNumber, 3);
    EXPECT_EQ(args->winningsExponent.Get(), 0);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 200 * 80) << "the table withholds later";
}

TEST_F(RoomsTest, TheEarnedVideoEntersARoomShortOfCoins) {
    EnterIdleLobby();
    OpenRooms();
    AssetDataManager::Instance().SetCoins(10);
    // This room's stake is 1000, so it asks for 80000 coins and 10 are far too few.
    Rooms()->Cell(4)->OnEnterClick();
    app_.RunFor(0.05);
    auto* outOfCoin = Dialogs().DialogAlreadyOpened<DlgOutOfCoin>();
    ASSERT_NE(outOfCoin, nullptr);
    // Held in a local copy, as the dialog and its data may be gone after the first call. The
    // second call stands for a reward reported twice.
    auto earned = outOfCoin->DataAs<DlgOutOfCoinData>()->onRewardEarned;
    earned();
    earned();
    auto args = TableArgs();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->stake.Get(), 1000);
    EXPECT_EQ(args->playerNumber, 2) << "never chosen";
}

TEST_F(RoomsTest, ThePlayerNumberIsSavedShownAndItsMarkSlidesThere) {
    UserCacheData::Instance().SetPlayerNumber(9);  // damaged: reads as 2
    EnterIdleLobby();
    OpenRooms();
    PlayerNumberSelector* selector = Rooms()->Selector();
    EXPECT_EQ(selector->PlayerNumber(), 2);
    EXPECT_EQ(selector->Label()->text, "2P");
    // Positions are compared in world space, because the mark and the buttons need not share a
    // parent.
    const engine::Vector3 two = selector->ChoiceButton(2)->GetNode().Rect().Position();
    EXPECT_NEAR(selector->Mark()->Rect().Position().x, two.x, 1e-2);

    ASSERT_TRUE(Tap(&selector->ChoiceButton(4)->GetNode()));
    // Long enough for the choice to be saved and shown, but too short for the mark to arrive; the
    // distance check below relies on that.
    app_.RunFor(0.1);
    EXPECT_EQ(UserCacheData::Instance().GetPlayerNumber(), 4);
    EXPECT_EQ(selector->Label()->text, "4P");
    const engine::Vector3 four = selector->ChoiceButton(4)->GetNode().Rect().Position();
    EXPECT_GT(std::abs(selector->Mark()->Rect().Position().x - four.x), 1) << "still sliding";
    // 0.35 s after the tap in all, by which time the mark must stand on the button.
    app_.RunFor(0.25);
    EXPECT_NEAR(selector->Mark()->Rect().Position().x, four.x, 1e-2);

    // The next lobby shows the choice it finds saved.
    EnterIdleLobby();
    OpenRooms();
    EXPECT_EQ(Rooms()->Selector()->Label()->text, "4P");
}

TEST_F(RoomsTest, TheIdleFingerShowsAfterFiveSecondsOnEachPage) {
    EnterIdleLobby();
    FirstEntrance* first = Entrance()->First();
    EntranceInactivityGuide* guide = first->Guide();
    ASSERT_NE(guide, nullptr);
    // A point with nothing to press: the tap starts the idle count at a known moment and leaves
    // the page as it is.
    const engine::Vector2 blank{20, 500};
    ASSERT_TRUE(app_.Events().TapAt(blank));
    // 4.9 s is just under the five seconds, and the further 0.5 s brings the count to 5.4 s, just
    // over.
    app_.RunFor(4.9);
    EXPECT_FALSE(Finger(guide)->IsPlaying());
    app_.RunFor(0.5);
    ASSERT_TRUE(Finger(guide)->IsPlaying());
    const engine::Vector3 online = first->OnlineButton()->GetNode().Rect().Position();
    EXPECT_NEAR(Finger(guide)->GetNode().Rect().Position().x, online.x, 1e-2);

    // A touch hides it and counts again; so does a banner shown or hidden.
    ASSERT_TRUE(app_.Events().TapAt(blank));
    app_.RunFor(0.1);
    EXPECT_FALSE(Finger(guide)->IsPlaying());
    // The banner event comes 3 s after the touch. Another 4.5 s make 7.5 s since the touch, so a
    // finger still hidden proves that the event restarted the count; 0.8 s more make 5.3 s since
    // the event.
    app_.RunFor(3);
    LumoEventBus::Instance().Dispatch<EventID::OnBannerAdShownHidden>();
    app_.RunFor(4.5);
    EXPECT_FALSE(Finger(guide)->IsPlaying());
    app_.RunFor(0.8);
    EXPECT_TRUE(Finger(guide)->IsPlaying());

    // The room list counts from 0 towards its own target; the first page's finger is gone.
    app_.RunFor(1);
    // Switched by a direct call and not by a tap, so the new page's count must start from the
    // switch itself.
    Entrance()->SwitchEntrance();
    EXPECT_TRUE(guide->IsStopped());
    EXPECT_FALSE(Finger(guide)->IsPlaying());
    EntranceInactivityGuide* rooms = Rooms()->Guide();
    // The first page's finger had been up for a second, so a count carried over would show this
    // one at once.
    app_.RunFor(4.9);
    EXPECT_FALSE(Finger(rooms)->IsPlaying());
    app_.RunFor(0.5);
    ASSERT_TRUE(Finger(rooms)->IsPlaying());
    const engine::Vector2 at = Rooms()->GetGuideFingerPosition();
    EXPECT_NEAR(Finger(rooms)->GetNode().Rect().Position().y, at.y, 1e-2);
}

// Pictures of the room list, looked at by hand.
class RoomsPictures : public RoomsTest {
protected:
    // Turns drawing on for the pictures.
    RoomsPictures() : RoomsTest(true) {}
    void Shoot(const std::string& name) { app_.Shoot(name); }
};

TEST_F(RoomsPictures, TheRoomListTheMarkAndTheFingers) {
    EnterIdleLobby();
    // Past the five idle seconds, so the first page's finger is in the picture.
    app_.RunFor(5.5);
    Shoot("lobby_first_page_finger.png");
    // 60000 coins recommend room 3, so the list is pictured scrolled to 3 / 4 and not at an end.
    AssetDataManager::Instance().SetCoins(60000);
    OpenRooms();
    app_.RunFor(0.6);
    Shoot("lobby_rooms.png");
    Rooms()->Selector()->Choose(4);
    // Covers the slide of the mark and the idle time together, so the last picture shows both the
    // chosen number and the finger.
    app_.RunFor(5.5);
    Shoot("lobby_rooms_4p_finger.png");
}

}  // namespace
}  // namespace quillo::testing
