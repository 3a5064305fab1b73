// The lobby on the whole headless app: its entry flow, the shield and the music, the queue of
// dialogs that open by themselves, the first page, and the level start with its multiplier, its
// cost and its one payment. Pictures of the screens are written beside the tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberText.h"
#include "game/data/AssetDataManager.h"
#include "game/data/CoinBase.h"
#include "game/data/CoinPoolManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsManager.h"
#include "game/data/LevelProgressManager.h"
#include "game/data/UserCacheData.h"
#include "game/features/DlgOutOfCoin.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/ui/LumoButton.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/FirstEntrance.h"
#include "game/lobby/LevelStartBottom.h"
#include "game/lobby/LevelStartWinning.h"
#include "game/lobby/LobbyBgm.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbyShield.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GameRuntime.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo::testing {
namespace {

// Stand-ins for the features' dialogs, on the bare fixture template.
template <int N>
class StandIn final : public DialogBehaviour {
public:
    void OnBackEventEnter() override {}
};
using StandIn1 = StandIn<1>;
using StandIn30 = StandIn<30>;
using StandIn100 = StandIn<100>;
// SetUp does not register this type, so a queue entry for it cannot become a dialog. The queue
// test uses it to show that such an entry does not block the ones behind it.
class Unregistered final : public DialogBehaviour {
public:
    void OnBackEventEnter() override {}
};

// Fixture that builds a headless app for each test and drives it frame by frame. The helpers reach
// the lobby, the dialogs and the saved data through their singletons, so they only make sense once
// SetUp has a scene running. The leading `::` picks GoogleTest's namespace, because a plain
// `testing` here means `quillo::testing`.
class LobbyTest : public ::testing::Test {
protected:
    // Drawing is off by default; only LobbyPictures turns it on, since it needs real pixels.
    explicit LobbyTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against an app
        // without a scene.
        ASSERT_TRUE(app_.WaitForFirstScene());
        MarkUnlocksSeen();
        DialogManager* dialogs = DialogManager::Instance();
        dialogs->RegisterDialogs<StandIn1>("Fixture_Dialog", true);
        dialogs->RegisterDialogs<StandIn30>("Fixture_Dialog", true);
        dialogs->RegisterDialogs<StandIn100>("Fixture_Dialog", true);
    }

    // The member hides the free function of the same name, hence the qualified call. A failed
    // ASSERT in a helper leaves only the helper: the test goes on, with the failure recorded.
    void EnterLobby(std::shared_ptr<LobbySceneArgs> args = nullptr) {
        ASSERT_TRUE(testing::EnterLobby(app_, std::move(args)));
    }
    // The lobby freshly entered, its flow at the auto-pop step with no dialog up.
    void EnterIdleLobby() { ASSERT_TRUE(testing::EnterIdleLobby(app_)); }
    static LobbySortedAutoPopManager* Queue() { return LobbyScene::Instance()->AutoPop(); }
    static DialogManager& Dialogs() { return *DialogManager::Instance(); }

    // Passes `count` further levels on top of those already passed, each time making the next
    // unpassed one current first. From a fresh start, PassLevels(12) leaves level index 12 next,
    // shown to the player as 13. A count of 0 changes nothing.
    static void PassLevels(int count) {
        LevelProgressManager& progress = LevelProgressManager::Instance();
        for (int i = 0; i < count; ++i) {
            progress.SetCurLevel(progress.GetTotalPassed());
            progress.LevelPassed(1);
        }
    }
    // Every x2 and x4 reveal already seen, so that only the locks by level count.
    static void RevealsSeen() {
        GamePrefs& prefs = GamePrefs::Instance();
        prefs.SetDoubleCoinUnlocked();
        prefs.SetDoubleCoinGuideDone();
        prefs.SetFourCoinUnlocked();
        prefs.SetFourCoinGuideDone();
    }

    // `level` is a zero-based index, while the title counts from one: index 2 reads "Level 3". The
    // short run lets the dialog set itself up before a test reads its labels. The result is null
    // if no DlgLevelStart came up.
    DlgLevelStart* OpenLevelStart(int level) {
        auto data = std::make_shared<DlgLevelStartData>();
        data->level = level;
        auto* dialog = dynamic_cast<DlgLevelStart*>(
            Dialogs().OpenDialog<DlgLevelStart>(std::move(data), DialogPriority::Low));
        app_.RunFor(0.05);
        return dialog;
    }
    // Closes every dialog at once and lets the frame end take them.
    void CloseAll() {
        // Looks only for DlgLevelStart, so dialogs of other types stay open. No frame runs inside
        // the loop, so it ends only because a destroyed dialog drops out of the lookup at once.
        while (DialogBehaviour* d = Dialogs().DialogAlreadyOpened<DlgLevelStart>())
            d->GetNode().Destroy();
        app_.RunFor(0.05);
    }

    // Cuts the first segment off the node's path before tapping, so "A/B/C" is tapped as "B/C".
    // Null, or a path without a slash, gives false. True does not prove that the node itself got
    // the tap: in the entry flow test the shield takes it.
    bool Tap(engine::Node* node) {
        if (!node) return false;
        const std::string path = node->Path();
        const auto slash = path.find('/');
        return slash != std::string::npos && app_.Events().Tap(path.substr(slash + 1));
    }
    // Reads the number held by the label's component, which spares the tests any dependence on how
    // the amount is formatted. The dialog and its cost label must exist, as nothing in the chain
    // is checked.
    static std::int64_t CostLabel(DlgLevelStart* dialog) {
        return dialog->Bottom()
            ->GetNode()
            .Find("Cost/TmpCostValue")
            ->GetComponent<NumberText>()
            ->GetNumber();
    }
    // Plays on from Play until the table is up; its arguments.
    std::shared_ptr<GameBoardLauncherArgs> TableArgs() {
        // A model that is already current is returned without waiting, so call this from the
        // lobby, after Play. If no table comes up within 15 seconds the result is null, which
        // callers have to check.
        if (!app_.RunUntil([] { return GameRuntime::CurrentModel() != nullptr; }, 15))
            return nullptr;
        return GameRuntime::CurrentModel()->gameBoardLauncherArgs;
    }

    TableApp app_;
};

TEST_F(LobbyTest, TheQueueOpensByPriorityOneAtATimeAndOnlyWhenNoDialogIsOpen) {
    EnterIdleLobby();
    // No frame runs between the inserts and removals that follow, so the counts are those of the
    // queue itself, before it can open anything.
    LobbySortedAutoPopManager* queue = Queue();
    // Duplicates: one entry unless allowed.
    queue->InsertAutoPopDialog<StandIn30>(30, nullptr, false);
    queue->InsertAutoPopDialog<StandIn30>(30, nullptr, false);
    EXPECT_EQ(queue->GetAutoPopDialogCount<StandIn30>(), 1);
    for (int i = 0; i < 3; ++i) queue->InsertAutoPopDialog<StandIn100>(100, nullptr, true);
    EXPECT_EQ(queue->GetAutoPopDialogCount<StandIn100>(), 3);
    // Two calls have to clear three entries, so a single call must remove more than one of the
    // same type.
    queue->RemoveAutoPopDialog<StandIn100>();
    queue->RemoveAutoPopDialog<StandIn100>();
    EXPECT_EQ(queue->GetAutoPopDialogCount<StandIn100>(), 0);
    // Empties the queue again; a leftover entry would upset the count of four below.
    queue->RemoveAutoPopDialog<StandIn30>();

    // A dialog opened directly holds the queue back.
    DialogBehaviour* direct = Dialogs().OpenDialog<StandIn1>(nullptr, DialogPriority::High);
    ASSERT_NE(direct, nullptr);
    // The priorities go in as 500, 1, 100, 30, so that neither insertion order nor its reverse
    // could pass for the expected 100, 30, 1.
    queue->InsertAutoPopDialog<Unregistered>(500, nullptr, false);
    queue->InsertAutoPopDialog<StandIn1>(1, nullptr, false);
    queue->InsertAutoPopDialog<StandIn100>(100, nullptr, false);
    queue->InsertAutoPopDialog<StandIn30>(30, nullptr, false);
    app_.RunFor(0.2);
    EXPECT_EQ(queue->Entries().size(), 4u) << "nothing is taken while a dialog is open";

    direct->GetNode().Destroy();
    std::vector<int> order;
    // Steps one frame at a time, so that two dialogs opening close together would be caught. The
    // limit of 60 frames ends the loop if the queue stalls, and the order check then fails instead
    // of the test hanging.
    for (int frame = 0; frame < 60 && order.size() < 3; ++frame) {
        app_.Host().Step(TableApp::kFrame);
        int open = 0;
        DialogBehaviour* shown = nullptr;
        for (DialogBehaviour* d :
             {static_cast<DialogBehaviour*>(Dialogs().DialogAlreadyOpened<StandIn1>()),
              static_cast<DialogBehaviour*>(Dialogs().DialogAlreadyOpened<StandIn30>()),
              static_cast<DialogBehaviour*>(Dialogs().DialogAlreadyOpened<StandIn100>())})
            if (d) ++open, shown = d;
        ASSERT_LE(open, 1) << "one at a time";
        if (!shown) continue;
        order.push_back(dynamic_cast<StandIn1*>(shown)    ? 1
                        : dynamic_cast<StandIn30*>(shown) ? 30
                                                          : 100);
        // The queue waits while a dialog is up, so the next entry can come only after this one is
        // gone.
        shown->GetNode().Destroy();
    }
    // The unregistered entry was first in line and was dropped.
    EXPECT_EQ(order, (std::vector<int>{100, 30, 1}));
    EXPECT_TRUE(queue->Entries().empty());
}

TEST_F(LobbyTest, TheEntryFlowRunsItsStepsInOrderUnderTheShieldAndRecordsTheFirstOpenOnce) {
    EnterLobby();
    LobbyScene* lobby = LobbyScene::Instance();
    ASSERT_NE(lobby->Shield(), nullptr);
    EXPECT_TRUE(lobby->Shield()->IsShown());
    // EnterLobby returns as soon as the new scene exists, which is before the flow has entered its
    // first step.
    EXPECT_FALSE(lobby->FlowState().has_value());
    // A tap on Challenge before the unlock step lands on the shield.
    ASSERT_TRUE(Tap(&lobby->Entrance()->First()->ChallengeButton()->GetNode()));
    app_.Host().Step(TableApp::kFrame);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgLevelStart>(), nullptr);

    std::vector<LobbyFlowState> seen;
    ASSERT_TRUE(app_.RunUntil(
        [&] {
            // Notes a state only when it differs from the last one, so a step lasting many frames
            // appears once.
            if (auto s = lobby->FlowState(); s && (seen.empty() || seen.back() != *s))
                seen.push_back(*s);
            return AtAutoPop();
        },
        1));
    // A fresh chest has nothing to catch up with and no unlock is due: the flow passes on.
    EXPECT_EQ(seen.back(), LobbyFlowState::CheckAndAutoPop);
    EXPECT_FALSE(lobby->Shield()->IsShown());
    EXPECT_EQ(lobby->Entrance()->CurrentEntrance(), LobbyEntranceType::First);

    const std::int64_t firstOpen = GamePrefs::Instance().GetFirstOpenTimeRaw();
    EXPECT_NE(firstOpen, 0);
    // Lets time pass before the second entry, so that a stamp written again could differ from the
    // first.
    app_.RunFor(1.5);
    EnterIdleLobby();
    EXPECT_EQ(GamePrefs::Instance().GetFirstOpenTimeRaw(), firstOpen);
}

TEST_F(LobbyTest, ALoneShieldHidesAfterFiveSeconds) {
    EnterIdleLobby();
    // This shield sits on a node of its own in a lobby whose flow is already idle, so it is the
    // shield's own time limit that hides it.
    engine::Node* holder = LobbyScene::Instance()->GetNode().AddChild("LoneShield");
    holder->AddChild("ImageShield");
    LobbyShield* shield = holder->AddComponent<LobbyShield>();
    // The checks fall at 4.9 and 5.1 seconds, a tenth on either side of the limit.
    app_.RunFor(4.9);
    EXPECT_TRUE(shield->IsShown());
    app_.RunFor(0.2);
    EXPECT_FALSE(shield->IsShown());
}

TEST_F(LobbyTest, ReplayAfterALossOpensTheLevelStartLastAndLate) {
    PassLevels(2);
    auto args = std::make_shared<LobbySceneArgs>();
    args->openLevelStart = true;
    args->level = 2;
    EnterLobby(args);
    ASSERT_TRUE(app_.RunUntil([] { return AtAutoPop(); }, 1));
    // Taken as the flow reaches the auto-pop step, so the last check measures the whole wait from
    // there, including the time spent behind the other dialog.
    const double autoPopAt = app_.Host().GetTime().UnscaledTime();
    // A higher-priority dialog that another feature queued at the same step.
    Queue()->InsertAutoPopDialog<StandIn30>(30, nullptr, false);
    ASSERT_TRUE(app_.RunUntil([] { return Dialogs().DialogAlreadyOpened<StandIn30>(); }, 0.2));
    // Long enough for the level start to have joined the queue, as the count of 1 below confirms.
    // It is therefore held back by the open dialog and not merely still to be queued.
    app_.RunFor(0.5);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgLevelStart>(), nullptr) << "waits for the first";
    EXPECT_EQ(Queue()->GetAutoPopDialogCount<DlgLevelStart>(), 1);
    Dialogs().DialogAlreadyOpened<StandIn30>()->GetNode().Destroy();
    ASSERT_TRUE(app_.RunUntil([] { return Dialogs().DialogAlreadyOpened<DlgLevelStart>(); }, 0.2));
    auto* dialog = Dialogs().DialogAlreadyOpened<DlgLevelStart>();
    app_.RunFor(0.05);
    EXPECT_EQ(dialog->Title()->text, "Level 3");
    EXPECT_GT(app_.Host().GetTime().UnscaledTime() - autoPopAt, LobbyScene::kLevelStartDelay);
}

TEST_F(LobbyTest, WithoutTheDelayTheLevelStartWaitsThreeTenthsOfASecond) {
    auto args = std::make_shared<LobbySceneArgs>();
    args->openLevelStart = true;
    EnterLobby(args);
    ASSERT_TRUE(app_.RunUntil([] { return AtAutoPop(); }, 1));
    // At 0.25 seconds the level start is neither queued nor open; the next wait allows it until
    // about 0.45, which brackets the 0.3 seconds.
    app_.RunFor(0.25);
    EXPECT_EQ(Queue()->GetAutoPopDialogCount<DlgLevelStart>(), 0);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgLevelStart>(), nullptr);
    ASSERT_TRUE(app_.RunUntil([] { return Dialogs().DialogAlreadyOpened<DlgLevelStart>(); }, 0.2));
}

TEST_F(LobbyTest, SceneDataOfAnotherTypeQueuesNothingAndTheMusicSwitchMutesTheLoop) {
    app_.Window()->GoToScene(SceneID::SceneLobby, std::make_shared<GameBoardLauncherArgs>());
    ASSERT_TRUE(app_.RunUntilRealTime([] { return LobbyScene::Instance() != nullptr; }, 10));
    EXPECT_EQ(LobbyScene::Instance()->Args(), nullptr);
    ASSERT_TRUE(app_.RunUntil([] { return AtAutoPop(); }, 1));
    // Longer than the 0.3 seconds after which a level start would be queued, so an empty queue
    // here means that none is coming.
    app_.RunFor(0.5);
    EXPECT_TRUE(Queue()->Entries().empty());
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgLevelStart>(), nullptr);

    LobbyBgm* bgm = LobbyScene::Instance()->GetNode().Find("Bgm")->GetComponent<LobbyBgm>();
    ASSERT_NE(bgm, nullptr);
    ASSERT_NE(bgm->Source(), nullptr);
    EXPECT_TRUE(bgm->Source()->loop);
    EXPECT_TRUE(bgm->Source()->IsPlaying());
    EXPECT_FALSE(bgm->Source()->Mute());
    // The event's value says whether the music is muted, not whether it is on: true silences the
    // source.
    LumoEventBus::Instance().Dispatch<EventID::OnMusicSettingChanged>(true);
    EXPECT_TRUE(bgm->Source()->Mute());
    LumoEventBus::Instance().Dispatch<EventID::OnMusicSettingChanged>(false);
    EXPECT_FALSE(bgm->Source()->Mute());
}

TEST_F(LobbyTest, ChallengeOpensTheNextLevel) {
    PassLevels(12);
    EnterIdleLobby();
    FirstEntrance* first = LobbyScene::Instance()->Entrance()->First();
    // Twelve levels passed make index 12 the next one, and the button counts from one.
    EXPECT_EQ(first->LevelNumber()->text, "13");
    ASSERT_TRUE(Tap(&first->ChallengeButton()->GetNode()));
    ASSERT_TRUE(app_.RunUntil([] { return Dialogs().DialogAlreadyOpened<DlgLevelStart>(); }, 0.2));
    app_.RunFor(0.05);
    EXPECT_EQ(Dialogs().DialogAlreadyOpened<DlgLevelStart>()->Title()->text, "Level 13");
    EXPECT_TRUE(first->GetNode().Find("Online")->ActiveSelf());
    EXPECT_TRUE(first->GetNode().Find("TTTEntrance")->ActiveSelf());
}

TEST_F(LobbyTest, TheCostGrowsByATenthEveryFiveLevelsAndDoublesPerStep) {
    struct Case {
        int index;
        std::int64_t base;
    };
    // The tenth is taken of the base amount and does not compound. Index 9 has one full step of
    // five, so 10000 + 1000 = 11000; index 50 has ten, so 10000 + 10 * 1000 = 20000. The pairs 4
    // and 5, and 5 and 9, pin both ends of a step.
    const Case cases[] = {{0, 10000}, {4, 10000},  {5, 11000},
                          {9, 11000}, {50, 20000}, {100, 30000}};
    // Inside the macro `<<` is a shift that doubles the amount e times, as in 11000 << 2 = 44000;
    // after its closing bracket it streams the failure message.
    for (const Case& c : cases)
        for (int e = 0; e <= 2; ++e)
            EXPECT_EQ(AssetDataManager::ScaleAmountByLevel(GoodsId::Coin, 10000, c.index,
                                                           CoinBase::CoinBase1)
                          << e,
                      c.base << e)
                << "index " << c.index << ", e " << e;

    // Play counts are added until the pool's protection is over, so the pool amounts below are
    // checked in the state after it.
    while (!CoinPoolManager::Instance().IsPastProtection())
        GamePrefs::Instance().AddTotalPlayCount();
    // Level index 7 at e = 2 (the x4 step forced open, which the shipped unlocks reach only
    // from level 15): label 44000, Play asks for 44000, the table gets stake 11000 and e 2.
    EnterIdleLobby();
    PassLevels(7);
    DlgLevelStart* dialog = OpenLevelStart(7);
    ASSERT_NE(dialog, nullptr);
    // Has to follow the opening of the dialog, because opening one saves a value clamped by the
    // locks, and x4 is still locked at seven levels. The event then makes the open dialog work out
    // its cost from the new value.
    UserCacheData::Instance().SetMulWinning(2);
    LumoEventBus::Instance().Dispatch<EventID::OnLevelStartWinningChanged>();
    EXPECT_EQ(CostLabel(dialog), 44000);
    EXPECT_EQ(dialog->Bottom()->BaseCost(), 11000);
    // One coin under the price tests the boundary: the refusal must open the out-of-coin dialog
    // and take nothing from the balance.
    AssetDataManager::Instance().SetCoins(44000 - 1);
    dialog->Bottom()->OnPlayClick();
    app_.RunFor(0.05);
    EXPECT_NE(Dialogs().DialogAlreadyOpened<DlgOutOfCoin>(), nullptr) << "one coin short";
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 44000 - 1);
    // Removed so that the second Play starts from the level start dialog alone.
    Dialogs().DialogAlreadyOpened<DlgOutOfCoin>()->GetNode().Destroy();
    app_.RunFor(0.05);

    AssetDataManager::Instance().SetCoins(44000);
    // Read before paying, since the pool need not be empty; the last check looks only at the
    // growth.
    const std::int64_t pool = UserCacheData::Instance().GetCoinPool();
    dialog->Bottom()->OnPlayClick();
    auto args = TableArgs();
    ASSERT_NE(args, nullptr);
    // The stake is the cost before doubling and the exponent travels beside it. Together they give
    // the price paid, 11000 << 2 = 44000, so the stake must not hold the doubled amount.
    EXPECT_EQ(args->stake.Get(), 11000);
    EXPECT_EQ(args->winningsExponent.Get(), 2);
    EXPECT_EQ(args->gameMode, GameMode::Level);
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 0);
    EXPECT_EQ(UserCacheData::Instance().GetCoinPool(), pool + 44000);
}

TEST_F(LobbyTest, TheLocksBoundTheMultiplier) {
    struct Case {
        // Levels passed in total, not per case. Progress can only grow, so the rows have to stay
        // in ascending order of this field.
        int passed;
        // Multiplier exponent written to the user data before the dialog opens.
        int stored;
        // Exponent expected after clamping to what the locks allow: a stored 7 with both steps
        // open becomes 2, and a stored 2 with both locked becomes 0.
        int e;
        bool x2Locked, x4Locked, addEnabled, minusEnabled;
    };
    const Case cases[] = {
        {0, 2, 0, true, true, false, false},    // both locked: forced to Standard
        {4, 1, 1, false, true, false, true},    // x2 only, at x2
        {4, 0, 0, false, true, true, false},    // x2 only, at Standard
        {14, 2, 2, false, false, false, true},  // both open, at x4
        {14, 7, 2, false, false, false, true},  // a damaged stored value is clamped
    };
    EnterIdleLobby();
    RevealsSeen();
    int passed = 0;
    for (const Case& c : cases) {
        // Passes only the difference from the previous row: 0, 4, 0, 10 and 0 levels.
        PassLevels(c.passed - passed);
        passed = c.passed;
        // Stored before the dialog opens, so that the dialog's own first refresh has to do the
        // clamping.
        UserCacheData::Instance().SetMulWinning(c.stored);
        DlgLevelStart* dialog = OpenLevelStart(passed);
        ASSERT_NE(dialog, nullptr);
        LevelStartWinning* w = dialog->Winning();
        EXPECT_EQ(w->Exponent(), c.e) << "passed " << c.passed << ", stored " << c.stored;
        EXPECT_EQ(UserCacheData::Instance().GetMulWinning(), c.e) << "saved by the refresh";
        // The locks open on the level about to be played. Four levels passed make level 5 next,
        // which opens x2; fourteen make it level 15, which opens x4.
        EXPECT_EQ(w->X2Locked(), c.x2Locked);
        EXPECT_EQ(w->X4Locked(), c.x4Locked);
        EXPECT_EQ(w->GetNode().Find("Bar/Unlock1")->ActiveSelf(), c.x2Locked);
        EXPECT_EQ(w->GetNode().Find("Bar/Unlock2")->ActiveSelf(), c.x4Locked);
        EXPECT_EQ(w->AddButton()->interactable(), c.addEnabled);
        EXPECT_EQ(w->MinusButton()->interactable(), c.minusEnabled);
        // The level labels read the same in every row, whether or not their step is locked.
        EXPECT_EQ(w->GetNode().Find("Bar/TmpUnlockLv1")->GetComponent<engine::Text>()->text,
                  "Lv.5");
        EXPECT_EQ(w->GetNode().Find("Bar/TmpUnlockLv2")->GetComponent<engine::Text>()->text,
                  "Lv.15");
        // With every reveal marked as seen, an opened step must not bring the cover up again.
        EXPECT_FALSE(dialog->UnlockCover()->ActiveSelf());
        // The next row needs a newly opened dialog, since opening is what applies the stored
        // value.
        CloseAll();
    }
}

TEST_F(LobbyTest, TheX2RevealPointsAtAddOnceAndACutOffRevealIsFinishedNextTime) {
    EnterIdleLobby();
    PassLevels(4);
    UserCacheData::Instance().SetMulWinning(0);
    // Cut off: the dialog goes before its guide.
    DlgLevelStart* dialog = OpenLevelStart(4);
    // Two flags track the reveal. This one is set as soon as the dialog opens, the guide's only
    // once the guide has come. A reveal cut off in between leaves the first set and the second
    // clear, and that pair is what brings the cover back at the next opening.
    EXPECT_TRUE(GamePrefs::Instance().IsDoubleCoinUnlocked());
    EXPECT_TRUE(dialog->UnlockCover()->ActiveSelf());
    EXPECT_FALSE(dialog->Winning()->X2Locked());
    CloseAll();
    EXPECT_FALSE(GamePrefs::Instance().IsDoubleCoinGuideDone());

    dialog = OpenLevelStart(4);
    EXPECT_TRUE(dialog->UnlockCover()->ActiveSelf());
    // Taken at exponent 0, so that the tap on Add can be checked as an exact doubling.
    const std::int64_t cost = CostLabel(dialog);
    ASSERT_TRUE(app_.RunUntil([] { return GamePrefs::Instance().IsDoubleCoinGuideDone(); }, 0.6));
    app_.RunFor(0.1);
    EXPECT_FALSE(dialog->UnlockCover()->ActiveSelf());
    GuideHolder* guide = GuideHolder::Instance();
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(guide->GetNode().ActiveSelf());
    EXPECT_NE(guide->TipText()->text.find("Grand"), std::string::npos);
    app_.RunFor(1.2);
    // The tap goes to the guide's mask, not to the Add button, yet it must do both jobs: raise the
    // multiplier from 0 to 1 and close the guide.
    ASSERT_TRUE(Tap(&guide->HoleMask()->GetNode()));
    app_.RunFor(0.1);
    EXPECT_EQ(dialog->Winning()->Exponent(), 1);
    EXPECT_EQ(CostLabel(dialog), 2 * cost);
    EXPECT_FALSE(guide->GetNode().ActiveSelf()) << "the hole's tap closes the guide";
    CloseAll();
    app_.RunFor(1);

    dialog = OpenLevelStart(4);
    // Waits longer than the 0.6 seconds allowed for the guide above, so a repeated reveal would
    // have had time to appear.
    app_.RunFor(1);
    EXPECT_FALSE(dialog->UnlockCover()->ActiveSelf());
    EXPECT_FALSE(guide->GetNode().ActiveSelf()) << "the reveal never comes again";
}

TEST_F(LobbyTest, PlayPaysOnceAndTheVideoPathTakesTheWholeBalance) {
    EnterIdleLobby();
    RevealsSeen();
    // A double Play pays once, also a press between the interstitial and the lobby's end.
    DlgLevelStart* dialog = OpenLevelStart(0);
    // Enough for two payments of 10000. A second payment would therefore go through and leave
    // 5000, instead of being hidden by a refusal.
    AssetDataManager::Instance().SetCoins(25000);
    // The bottom may be destroyed while the app runs on, so it is held by a handle, and the later
    // press happens only if the handle still gives an object.
    engine::Handle<LevelStartBottom> bottom(dialog->Bottom());
    bottom->OnPlayClick();
    bottom->OnPlayClick();
    app_.RunFor(0.05);
    if (LevelStartBottom* still = bottom.Get()) still->OnPlayClick();
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 15000);
    ASSERT_NE(TableArgs(), nullptr);
    // Checked again with the table up, so that a late payment during the change of scene would
    // show.
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 15000);

    while (!CoinPoolManager::Instance().IsPastProtection())
        GamePrefs::Instance().AddTotalPlayCount();
    // 3000 coins and an earned video: the balance goes into the pool and the level starts.
    EnterIdleLobby();
    // Below the price of 10000, so Play leads to the out-of-coin dialog.
    AssetDataManager::Instance().SetCoins(3000);
    const std::int64_t pool = UserCacheData::Instance().GetCoinPool();
    dialog = OpenLevelStart(0);
    dialog->Bottom()->OnPlayClick();
    app_.RunFor(0.05);
    auto* outOfCoin = Dialogs().DialogAlreadyOpened<DlgOutOfCoin>();
    ASSERT_NE(outOfCoin, nullptr);
    // `auto` makes a copy of the callback, which stays callable even if the first call takes the
    // dialog and its data away.
    auto earned = outOfCoin->DataAs<DlgOutOfCoinData>()->onRewardEarned;
    earned();
    // A reward reported twice must count once: the pool grows by 3000.
    earned();
    EXPECT_EQ(AssetDataManager::Instance().GetCoins(), 0);
    EXPECT_EQ(UserCacheData::Instance().GetCoinPool(), pool + 3000);
    auto args = TableArgs();
    ASSERT_NE(args, nullptr);
    // The table still plays for the full stake, although only 3000 coins were paid.
    EXPECT_EQ(args->stake.Get(), 10000);
}

TEST_F(LobbyTest, CloseWaitsForItsInterstitialAndADialogWithoutDataStartsTheNextLevel) {
    PassLevels(3);
    EnterIdleLobby();
    // With null data the dialog takes its level from the progress: three passed, so the title
    // reads "Level 4".
    auto* dialog = dynamic_cast<DlgLevelStart*>(
        Dialogs().OpenDialog<DlgLevelStart>(nullptr, DialogPriority::Low));
    app_.RunFor(0.6);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Title()->text, "Level 4");
    ASSERT_TRUE(Tap(&dialog->CloseButton()->GetNode()));
    app_.Host().Step(TableApp::kFrame);
    // One frame after the tap the close is requested but need not have begun; the two are separate
    // states.
    EXPECT_TRUE(dialog->CloseRequested());
    InterstitialAdBehaviour* ads = InterstitialAdBehaviour::Instance();
    // The check applies only while a callback is pending. Without an ad behaviour, or once the
    // placement has answered, the dialog may already be closing.
    if (ads && ads->HasPendingCallback(InterstitialScene::LevelStartEnd)) {
        EXPECT_FALSE(dialog->IsClosing()) << "closes only once the placement has answered";
    }
    EXPECT_TRUE(app_.RunUntil([] { return !Dialogs().DialogAlreadyOpened<DlgLevelStart>(); }, 10));
}

// Pictures of the lobby and the level start, looked at by hand.
class LobbyPictures : public LobbyTest {
protected:
    LobbyPictures() : LobbyTest(true) {}
    // Runs the app a little first so that opening movements can settle. The check is not fatal, so
    // one failed picture does not stop the rest.
    void Shoot(const std::string& name) {
        app_.RunFor(0.6);
        const auto path = std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / name;
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(engine::SaveScreenshot(app_.Host(), path.string()).has_value()) << path;
    }
};

TEST_F(LobbyPictures, FirstPageLevelStartLockedUnlockedAndTheX2Guide) {
    PassLevels(3);
    EnterIdleLobby();
    Shoot("lobby_first_page.png");
    DlgLevelStart* dialog = OpenLevelStart(3);
    ASSERT_NE(dialog, nullptr);
    Shoot("lobby_level_start_locked.png");
    CloseAll();
    // The fourth passed level opens x2, so the next dialog starts the reveal; with three passed,
    // the picture before it shows both steps locked.
    PassLevels(1);
    dialog = OpenLevelStart(4);
    ASSERT_TRUE(app_.RunUntil([] { return GamePrefs::Instance().IsDoubleCoinGuideDone(); }, 0.6));
    Shoot("lobby_level_start_x2_guide.png");
    // Nothing taps the hole here, so the guide is put away by hand to keep it out of the last
    // picture.
    GuideHolder::Instance()->GetNode().SetActive(false);
    CloseAll();
    // Brings the total to 14, the count at which x4 opens. The reveals are then marked as seen
    // before the dialog opens, or the cover of the x4 reveal could hide the bar.
    PassLevels(10);
    RevealsSeen();
    UserCacheData::Instance().SetMulWinning(2);
    OpenLevelStart(14);
    Shoot("lobby_level_start_unlocked.png");
}

}  // namespace
}  // namespace quillo::testing
