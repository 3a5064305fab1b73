// The matchmaking screen on the whole headless app, from the lobby: the meeting of the search
// time and the caller's wait, the reveal's timing, the opponents picked, the loading overlay held
// back, and pictures of the screen rolling and revealed (written beside the tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "../rummy/TableAppFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/LoadingComponent.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/GameBoardLauncherArgs.h"
#include "game/lobby/GameResultRoad.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/MatchBehaviour.h"
#include "game/lobby/MatchLoadingManager.h"
#include "game/lobby/RobotProfileManager.h"
#include "game/rummy/GameRuntime.h"
#include "game/services/DlgRewardAdLoading.h"
#include "game/services/DlgWatchVideoNotice.h"

namespace quillo::testing {
namespace {

// Length of one simulated step, taken from the app fixture so that time limits and single steps
// here use the same unit as the app.
constexpr double kFrame = TableApp::kFrame;
// Two frames of tolerance, because the tests see a change only when a step has ended: both the
// start and the end of a measured span can be late by a frame.
constexpr double kSlack = 2 * kFrame;
// 0.733 s from the opening of the last slot to the caller's callback. With a single opponent that
// slot opens with the reveal, so the first test measures from the reveal; the five-player test
// measures from slot 3.
constexpr double kRevealToCallback = 0.233 + 0.5;

// Asks the cache at the moment of the check, so the comparison uses the avatar the player has
// then.
std::string PlayerAvatar() {
    return UserCacheData::Instance().GetAvatarCache().current_name();
}

// The opponents are real robots: as many as asked, no avatar twice, none the player's.
void ExpectFairOpponents(const std::vector<RobotProfileRow>& profiles, std::size_t count,
                         const std::string& playerAvatar) {
    // EXPECT and not ASSERT, so a wrong count still lets the rows that did come be checked below.
    EXPECT_EQ(profiles.size(), count);
    std::set<std::string> avatars;
    for (const RobotProfileRow& p : profiles) {
        EXPECT_NE(p.avatarName(), playerAvatar) << p.nickName();
        // insert() gives second == false when the name is already in the set, which is how a
        // repeated avatar shows up.
        EXPECT_TRUE(avatars.insert(p.avatarName()).second) << "avatar twice: " << p.avatarName();
    }
}

// Starts each test in the lobby with a screen that is prepared but hidden and an unblocked loading
// overlay. Tests then drive the manager and step the app by hand; nothing moves between two steps
// except what runs in real time.
class MatchLoadingTest : public ::testing::Test {
protected:
    // Drawing is off unless a derived fixture asks for it; the picture tests at the end pass true.
    explicit MatchLoadingTest(bool draw = false) : app_({.draw = draw}) {}

    // The lobby, where the screen is made ready at every start.
    void SetUp() override {
        ASSERT_TRUE(app_.WaitForFirstScene());
        app_.Window()->GoToScene(SceneID::SceneLobby);
        // Latched on every poll: a screen that flashed up for a moment and was hidden again would
        // be missed by a look at the end alone.
        bool seen = false;
        // Waits for two things, the prepared screen and a released overlay, since several tests
        // below check who blocks the overlay and need it free at the start.
        ASSERT_TRUE(app_.RunUntilRealTime(
            [&] {
                MatchBehaviour* screen = Screen();
                seen = seen || (screen && screen->GetNode().ActiveInHierarchy());
                return screen && Loading() && !Loading()->IsBlocked();
            },
            10))
            << "the lobby did not create the screen";
        app_.RunFor(0.1);
        EXPECT_FALSE(seen || Screen()->GetNode().ActiveInHierarchy())
            << "made ready without showing over the lobby";
    }
    void TearDown() override {
        // Takes down whatever the test left showing, then steps the app while it still exists, so
        // that the removal is carried out before app_ is destroyed.
        match().HideMatchLoading();
        app_.RunFor(0.05);
    }

    static MatchLoadingManager& match() { return MatchLoadingManager::Instance(); }
    // Asked anew on each call because the screen is replaced: it is null after a hide, and a new
    // lobby makes another one. A pointer kept over either step would dangle.
    static MatchBehaviour* Screen() { return MatchLoadingManager::Instance().Screen(); }
    static LoadingComponent* Loading() { return LoadingComponent::Instance(); }
    // Unscaled time, so the spans measured stay comparable when a test changes the time scale.
    double Now() { return app_.Host().GetTime().UnscaledTime(); }

    // Waits until the requested showing is really running. The player count tells it from a screen
    // prepared or shown for another number, and a rolling first slot tells that the search has
    // begun. The half second is shorter than the shortest search of 1 s, so the search cannot be
    // over yet.
    bool Shown(int players) {
        return app_.RunUntil(
            [&] {
                MatchBehaviour* s = Screen();
                return s && s->GetNode().ActiveSelf() && s->PlayerNumber() == players &&
                       s->Slot(0)->IsRolling();
            },
            0.5);
    }

    // A callback that counts its calls and keeps what it got, and when.
    struct Result {
        int calls = 0;
        std::vector<RobotProfileRow> profiles;
        // Stays -1 until the first call, which no time taken from Now() would give.
        double at = -1;
    };
    // The returned callback holds a reference to result and to the fixture, so the Result must
    // live as long as a call can still come. A repeated call overwrites the profiles and the time
    // but still shows in calls.
    MatchLoadingManager::MatchCompleteCallback Into(Result& result) {
        return [this, &result](const std::vector<RobotProfileRow>& profiles) {
            ++result.calls;
            result.profiles = profiles;
            result.at = Now();
        };
    }

    TableApp app_;
};

TEST_F(MatchLoadingTest, AWaitBeforeTheSearchEndsRevealsWhenItEndsOnRealTime) {
    ASSERT_NE(Screen(), nullptr);
    // Covers the canvases of the whole screen while it is still hidden: they must sit on the
    // loading layer and use the top camera before anyone sees them.
    for (auto* canvas : Screen()->GetNode().GetComponentsInChildren<engine::Canvas>(true)) {
        EXPECT_EQ(canvas->sortingLayerName, "Loading");
        EXPECT_EQ(canvas->EventCamera(), app_.Window()->topCamera.Get());
    }
    // The search time is real time: a slowed game does not lengthen it.
    app_.Host().GetTime().SetTimeScale(0.5f);
    Result result;
    match().ShowMatchLoading(2);
    // The caller starts waiting before the search has ended, so the end of the search alone
    // decides when the reveal starts.
    match().WaitMatchComplete(Into(result));
    ASSERT_TRUE(Shown(2));
    const double shownAt = Now();
    MatchBehaviour* screen = Screen();
    EXPECT_GE(screen->SearchSeconds(), 1.0f);
    EXPECT_LE(screen->SearchSeconds(), 3.0f);
    EXPECT_TRUE(screen->MatchingSound()->IsPlaying());
    // Two players mean one opponent, so slot 0 is in use and the slots from 1 on must be off.
    for (int i = 1; i < MatchBehaviour::kSlotCount; ++i)
        EXPECT_FALSE(screen->Slot(i)->GetNode().ActiveSelf()) << "slot " << i;

    // 3.5 s leaves half a second over the longest search of 3 s.
    ASSERT_TRUE(app_.RunUntil([&] { return screen->RevealStarted(); }, 3.5));
    const double revealAt = Now();
    // Back to normal speed before the reveal is timed, since only the search is claimed to ignore
    // the scale.
    app_.Host().GetTime().SetTimeScale(1);
    // At scale 0.5 a search of 2 s counted in game time would last 4 s on this clock, far outside
    // the two frames allowed.
    EXPECT_NEAR(revealAt - shownAt, screen->SearchSeconds(), kSlack);
    EXPECT_FALSE(screen->MatchingSound()->IsPlaying());
    EXPECT_TRUE(screen->MatchedSound()->IsPlaying());

    ASSERT_TRUE(app_.RunUntil([&] { return result.calls > 0; }, 2));
    EXPECT_NEAR(result.at - revealAt, kRevealToCallback, kSlack);
    ExpectFairOpponents(result.profiles, 1, PlayerAvatar());
    MatchPlayer* slot = screen->Slot(0);
    // ASSERT, because the next line reads through the optional and an empty one must end the test
    // here.
    ASSERT_TRUE(slot->Profile().has_value());
    EXPECT_EQ(slot->Profile()->id(), result.profiles[0].id());
    EXPECT_FALSE(slot->IsRolling());
    EXPECT_TRUE(slot->Avatar()->GetNode().ActiveSelf());
    EXPECT_TRUE(slot->NickNameBg()->ActiveSelf());
    // Width scale 0 means the rolling pictures are closed away; while a slot rolls the same value
    // is 1.
    EXPECT_EQ(slot->MaskRoll()->Rect().localScale.x, 0.0f);
    EXPECT_EQ(result.calls, 1);
}

TEST_F(MatchLoadingTest, AWaitAfterTheSearchRevealsOneFrameLaterSlotBySlot) {
    match().ShowMatchLoading(5);
    ASSERT_TRUE(Shown(5));
    MatchBehaviour* screen = Screen();
    // The search is over and nobody waits yet: the slots go on rolling.
    ASSERT_TRUE(
        app_.RunUntil([&] { return screen->State() == MatchLoadingState::WaitEndShowing; }, 3.5));
    // Half a second more than the search with no caller: the end of the search must not open
    // anything by itself.
    app_.RunFor(0.5);
    EXPECT_FALSE(screen->RevealStarted());

    Result result;
    match().WaitMatchComplete(Into(result));
    // Single steps pin the frame down. The step right after the wait begins must leave the slots
    // closed, and the second one must start the reveal.
    app_.Host().Step(kFrame);
    EXPECT_FALSE(screen->RevealStarted());
    app_.Host().Step(kFrame);
    ASSERT_TRUE(screen->RevealStarted());
    const double revealAt = Now();

    // -1 marks a slot that has not opened; the poll below fills each entry once, at the first step
    // in which the slot has a profile.
    std::array<double, 4> shownAt{-1, -1, -1, -1};
    // The longest case is three gaps of 0.8 s plus 0.733 s, about 3.13 s, so 4 s is enough for
    // every draw of the gaps.
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            for (int i = 0; i < 4; ++i)
                if (shownAt[i] < 0 && screen->Slot(i)->Profile()) shownAt[i] = Now();
            return result.calls > 0;
        },
        4));
    EXPECT_NEAR(shownAt[0] - revealAt, 0, kSlack) << "the first slot opens at once";
    for (int i = 1; i < 4; ++i) {
        // Each gap is measured from the slot before, not from the reveal, so the slots must also
        // open in order: a slot opening before its neighbour would give a negative gap.
        const double gap = shownAt[i] - shownAt[i - 1];
        EXPECT_GE(gap, 0.1 - kSlack) << "slot " << i;
        EXPECT_LE(gap, 0.8 + kSlack) << "slot " << i;
    }
    // Counted from the last slot, so the caller gets the profiles only after all four have been
    // shown.
    EXPECT_NEAR(result.at - shownAt[3], kRevealToCallback, kSlack);
    ExpectFairOpponents(result.profiles, 4, PlayerAvatar());
    for (int i = 0; i < 4; ++i) {
        MatchPlayer* slot = screen->Slot(i);
        EXPECT_EQ(slot->Profile()->id(), result.profiles[i].id()) << "slot order";
        // The label shows the nickname in capitals while the profile handed to the caller keeps
        // its own spelling, so the copy is raised before comparing.
        std::string upper = result.profiles[i].nickName();
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_EQ(slot->TmpNickName()->text, upper);
    }
}

TEST_F(MatchLoadingTest, OpponentsNeverRepeatAnAvatarNorUseThePlayers) {
    const auto& table = RobotProfileManager::Instance().GetTable();
    // Four opponents besides the player take five different avatars at most, so a smaller table
    // could not meet the check for every count.
    ASSERT_TRUE(table && table->DataList().size() >= 5);
    const std::string inTable = table->DataList().front().avatarName();
    const std::string last = table->DataList().back().avatarName();
    // Tries the avatar at each end of the table, where a pick that steps past the player's row
    // would most easily run out of range.
    for (const std::string& avatar : {std::string("1"), inTable, last}) {
        SCOPED_TRACE("player avatar " + avatar);
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            // A fixed seed makes a failing pick repeatable. The four counts share one seed and go
            // on along the same sequence, which gives 1200 picks for each avatar.
            app_.Host().Rand().SetSeed(seed);
            for (int count = 1; count <= 4; ++count)
                ExpectFairOpponents(
                    RobotProfileManager::Instance().PickRobotProfiles(avatar, count),
                    static_cast<std::size_t>(count), avatar);
            // Stops at the first seed that fails, as the EXPECTs in the helper would otherwise
            // repeat the same failure hundreds of times.
            if (::testing::Test::HasFailure()) return;
        }
    }
}

TEST_F(MatchLoadingTest, WithoutAWaitTheSlotsRollUntilHidden) {
    int unloads = 0;
    // The listener writes to a local by reference, so it has to be unregistered before the test
    // returns.
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnUnloadUnusedAssets>(
        [&unloads] { ++unloads; });
    match().ShowMatchLoading(4);
    ASSERT_TRUE(Shown(4));
    MatchBehaviour* screen = Screen();
    // Four players use three slots; slot 3 is checked separately below as switched off.
    std::array<int, 3> firstIndex{};
    for (int i = 0; i < 3; ++i) firstIndex[i] = screen->Slot(i)->RollIndex();
    // Far longer than the longest search. At 0.33 s a picture, 8 s give about 24 changes, so the
    // 20 asked for below leave room for frame rounding.
    app_.RunFor(8);
    EXPECT_FALSE(screen->RevealStarted());
    for (int i = 0; i < 3; ++i) {
        MatchPlayer* slot = screen->Slot(i);
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_TRUE(slot->IsRolling());
        EXPECT_GE(slot->RollIndex() - firstIndex[i], 20) << "a new picture every 0.33 s";
        EXPECT_EQ(slot->MaskRoll()->Rect().localScale.x, 1.0f);
        EXPECT_FALSE(slot->Avatar()->GetNode().ActiveSelf());
        // The picture has to stay inside its travel of 92 units up or down; the extra 0.01 is for
        // float rounding.
        const float y1 = slot->ImageRoll1()->GetNode().Rect().LocalPosition().y;
        EXPECT_GE(y1, -92.01f);
        EXPECT_LE(y1, 92.01f);
    }
    EXPECT_FALSE(screen->Slot(3)->GetNode().ActiveSelf());

    // Handles are taken before the hide because they turn false once the object is destroyed,
    // whereas the raw pointers could not be tested afterwards.
    engine::Handle<MatchBehaviour> gone(screen);
    engine::Handle<MatchPlayer> slot(screen->Slot(0));
    // Unloads from before the hide are not its doing, so the check compares with this count and
    // not with zero.
    const int before = unloads;
    match().HideMatchLoading();
    // The manager forgets the screen and frees the overlay at once; the objects themselves are
    // given a few frames to go.
    EXPECT_EQ(match().Screen(), nullptr);
    EXPECT_FALSE(Loading()->IsBlocked());
    app_.RunFor(3 * kFrame);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(slot);
    EXPECT_EQ(unloads, before + 1);
    listener->Unregister();
}

TEST_F(MatchLoadingTest, HideWithoutAScreenDoesNothing) {
    match().HideMatchLoading();  // the one the lobby made ready
    app_.RunFor(2 * kFrame);
    ASSERT_EQ(Screen(), nullptr);
    int unloads = 0;
    // Added after the first hide has run its frames, so the unload of that hide is not counted
    // here.
    auto listener = LumoEventBus::Instance().AddListener<EventID::OnUnloadUnusedAssets>(
        [&unloads] { ++unloads; });
    Loading()->BlockLoading();  // held by someone else
    match().HideMatchLoading();
    app_.RunFor(2 * kFrame);
    // A hide that has no screen must not release a block it did not take, or another holder would
    // lose the overlay's protection halfway.
    EXPECT_TRUE(Loading()->IsBlocked());
    EXPECT_EQ(unloads, 0);
    // Nothing else in this test releases the block, as the hide just proved, so the test gives
    // back what it took.
    Loading()->UnBlockLoading();
    listener->Unregister();
}

TEST_F(MatchLoadingTest, TheLoadingOverlayStaysBlockedUntilTheTableHidesTheScreen) {
    auto args = std::make_shared<GameBoardLauncherArgs>();
    args->gameMode = GameMode::Match;
    args->playerNumber = 3;
    args->stake = 100;
    // Remembers a table that may exist before the launch, so that it cannot be taken for the new
    // one while it is still alive.
    engine::Handle<GameRuntime> oldTable(GameRuntime::Instance());
    GameResultRoad::ToTableThroughMatchmaking(args);
    // Checked before any step runs: the block has to be in place as soon as the call returns, or
    // the overlay could show in the first frame.
    EXPECT_TRUE(Loading()->IsBlocked());
    engine::Node& overlay = Loading()->GetNode();
    bool overlayShown = false;
    bool unblockedEarly = false;
    // The table is read on worker threads, in real time.
    ASSERT_TRUE(app_.RunUntilRealTime(
        [&] {
            overlayShown = overlayShown || overlay.ActiveSelf();
            GameRuntime* table = GameRuntime::Instance();
            // Up means a table other than the old one which has also started; a table that merely
            // exists is still loading.
            const bool tableUp = table && !oldTable && table->HasStarted();
            // An unblocked overlay counts as early only while the table is not up, since the table
            // is expected to release it afterwards.
            if (!tableUp && !Loading()->IsBlocked()) unblockedEarly = true;
            return tableUp;
        },
        20));
    // Gives the started table a few frames to hide the screen before the final state is read.
    app_.RunFor(0.2);
    EXPECT_FALSE(overlayShown);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(unblockedEarly);
    EXPECT_FALSE(Loading()->IsBlocked());
    EXPECT_EQ(Screen(), nullptr) << "the table hides the screen when it is ready";
    EXPECT_FALSE(match().IsShowing());
    // Matchmaking writes the opponents into the very args the test holds through the shared
    // pointer. Three players leave two opponents.
    ExpectFairOpponents(args->opponentProfiles, 2, PlayerAvatar());
}

TEST_F(MatchLoadingTest, ALobbyOpenedInsteadOfTheTableTakesTheScreenAway) {
    Result result;
    match().ShowMatchLoading(3);
    match().WaitMatchComplete(Into(result));
    ASSERT_TRUE(Shown(3));
    // Follows the screen being shown now, to tell it from the one the new lobby makes.
    engine::Handle<MatchBehaviour> shown(Screen());
    // As when the table's scene cannot be opened and the lobby comes in its place.
    app_.Window()->GoToScene(SceneID::SceneLobby);
    // Both conditions are needed: Screen() alone would be met by the old screen before the scene
    // changes.
    ASSERT_TRUE(app_.RunUntilRealTime([&] { return !shown && Screen(); }, 10));
    EXPECT_FALSE(match().IsShowing());
    EXPECT_FALSE(Loading()->IsBlocked());
    EXPECT_FALSE(Screen()->GetNode().ActiveSelf()) << "a new one, made ready hidden";
}

TEST_F(MatchLoadingTest, ASecondShowOrWaitIsIgnoredAndTheCallbackRunsOnce) {
    Result first, second;
    match().ShowMatchLoading(5);
    // Asks for another number on purpose. Shown(5) below would time out if this call had replaced
    // the first.
    match().ShowMatchLoading(3);
    match().WaitMatchComplete(Into(first));
    match().WaitMatchComplete(Into(second));
    ASSERT_TRUE(Shown(5));
    MatchBehaviour* screen = Screen();
    const float search = screen->SearchSeconds();
    // The longest search of 3 s, three gaps of 0.8 s and 1 s for the last slot's 0.733 s make 6.4
    // s.
    ASSERT_TRUE(app_.RunUntil([&] { return first.calls > 0; }, 3 + 3 * 0.8 + 1));
    // Neither the screen itself nor a late second caller starts the reveal again.
    screen->OnSearchDelayDone();
    screen->WaitMatchComplete(Into(second));
    match().ShowMatchLoading(2);
    match().WaitMatchComplete(Into(second));
    // A repeated reveal would call back within 2.4 + 0.733 s, so 5 s are enough to catch it.
    app_.RunFor(5);
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(screen->PlayerNumber(), 5);
    // Exact comparison is meant: the stored value must be untouched, not merely close.
    EXPECT_EQ(screen->SearchSeconds(), search) << "one search per showing";
    ExpectFairOpponents(first.profiles, 4, PlayerAvatar());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen->Slot(i)->Profile()->id(), first.profiles[i].id());
}

TEST_F(MatchLoadingTest, TooFewRobotsRevealFewerSlotsAndStillCallBack) {
    const auto& rows = RobotProfileManager::Instance().GetTable()->DataList();
    // One found covers a partly filled screen; none covers a reveal with no slot to open, where
    // the callback must still come.
    for (std::size_t found : {std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(std::to_string(found) + " of 4 found");
        match().ShowMatchLoading(5);
        ASSERT_TRUE(Shown(5));
        MatchBehaviour* screen = Screen();
        // Replaces the picker of this one screen and ignores the count asked for. It has to be set
        // before the search ends, which holds because Shown returns within 0.5 s and the search
        // takes at least 1 s.
        screen->SetProfilePicker([&rows, found](const std::string&, int) {
            return std::vector<RobotProfileRow>(rows.begin(), rows.begin() + found);
        });
        Result result;
        match().WaitMatchComplete(Into(result));
        ASSERT_TRUE(app_.RunUntil([&] { return result.calls > 0; }, 5));
        EXPECT_EQ(result.profiles.size(), found);
        // The slots were all switched on for five players; those without a robot must be switched
        // off, so with one found slot 0 stays and slots 1 to 3 go.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(screen->Slot(i)->GetNode().ActiveSelf(), static_cast<std::size_t>(i) < found)
                << "slot " << i;
        app_.RunFor(1);
        EXPECT_EQ(result.calls, 1);
        // The replaced picker goes with this screen, so the next pass starts with a new one.
        match().HideMatchLoading();
        app_.RunFor(3 * kFrame);
    }
}

TEST_F(MatchLoadingTest, TheLobbyRegistersItsDialogs) {
    // One expected registration: the dialog's type as the key, the asset it is loaded from, and
    // whether several may be open at once.
    struct Case {
        std::type_index type;
        std::string_view address;
        bool several;
    };
    const Case cases[] = {
        {typeid(DlgRewardAdLoading), "Common_DialogRewardAdLoading", true},
        {typeid(DlgWatchVideoNotice), "Lobby_DialogWatchVideoNotice", true},
        {typeid(DlgCongratulation), "Common_DialogCongratulation", true},
        {typeid(DlgOutOfCoin), "Lobby_DialogOutOfCoin", false},
        {typeid(DlgLevelStart), "Lobby_DialogLevelStart", false},
    };
    for (const Case& c : cases) {
        const DialogManager::DialogInfo* info = DialogManager::Instance()->Registration(c.type);
        // ASSERT, because the lines below read through the pointer; a missing registration ends
        // the test with the address named.
        ASSERT_NE(info, nullptr) << c.address;
        EXPECT_EQ(info->assetAddress, c.address);
        EXPECT_EQ(info->allowMultiple, c.several) << c.address;
    }
}

// Same start as the other tests, but with drawing on so that there is a picture to write.
class MatchLoadingPictures : public MatchLoadingTest {
protected:
    MatchLoadingPictures() : MatchLoadingTest(true) {}
    void Shoot(const std::string& name) { app_.Shoot(name); }
};

TEST_F(MatchLoadingPictures, FivePlayersRollingAndRevealed) {
    match().ShowMatchLoading(5);
    ASSERT_TRUE(Shown(5));
    // Lets the slots get well into their roll. Nobody waits yet, so the reveal cannot begin before
    // the first picture is taken.
    app_.RunFor(0.5);
    Shoot("matchmaking-rolling.png");
    Result result;
    match().WaitMatchComplete(Into(result));
    // The search may have 2.5 s left; with 2.4 s of gaps and 0.733 s at the end that is about 5.6
    // s, within the 7 s allowed.
    ASSERT_TRUE(app_.RunUntil([&] { return result.calls > 0; }, 7));
    app_.RunFor(0.1);
    Shoot("matchmaking-revealed.png");
}

}  // namespace
}  // namespace quillo::testing
