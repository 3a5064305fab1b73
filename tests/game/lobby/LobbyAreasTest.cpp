// The lobby's side columns on the whole headless app: features as rows of the right column,
// their one unlock ceremony and what follows it, and the lock breaker on the manual clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Image.h"
#include "game/config/BuildConfig.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/GoodsLedger.h"
#include "game/features/LobbyHook.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/startup/LaunchContext.h"
#include "game/frame/startup/StartupServices.h"
#include "game/lobby/DlgUnlock.h"
#include "game/lobby/DlgUnlockData.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/LobbyFeatureRow.h"
#include "game/lobby/LobbyLeftAreaUI.h"
#include "game/lobby/LobbyRightAreaUI.h"
#include "game/lobby/LobbyScene.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/lobby/LockBreaker.h"

namespace quillo::testing {
namespace {

// Stand-ins for the features' dialogs, on the bare fixture template; several may be open.
template <int N>
class FeatureStandIn final : public DialogBehaviour {
public:
    void OnBackEventEnter() override {}
};
using WheelStandIn = FeatureStandIn<1>;
using BonusStandIn = FeatureStandIn<2>;

// What a stand-in feature remembers of the lobby's calls.
struct FeatureState {
    // Set when the feature's unlock ceremony opens, before the player taps, and so also when the
    // action is skipped later.
    bool flag = false;
    bool openedThisRun = false;
    int autoPopped = 0;
};

// Builds a row whose callbacks work on the given state by reference, so the state has to outlive
// the use of the row. A test can read it to see what the lobby called, or change it after the row
// was built.
template <class Dialog>
LobbyFeatureRow StandInRow(LobbyFeature feature, std::string container, std::string button,
                           std::string icon, FeatureState& state) {
    LobbyFeatureRow row;
    row.feature = feature;
    row.container = std::move(container);
    row.button = std::move(button);
    // Due from 5 games on. The fixture adds 10 before a test starts, so a row whose flag is unset
    // is due at the first lobby.
    row.unlockDue = [] { return GamePrefs::Instance().GetTotalPlayCount() >= 5; };
    row.flagSet = [&state] { return state.flag; };
    row.setFlag = [&state] { state.flag = true; };
    row.icon = std::move(icon);
    row.dialog = typeid(Dialog);
    row.markAutoPopped = [&state] { ++state.autoPopped; };
    row.markOpenedThisRun = [&state] { state.openedThisRun = true; };
    // Once the dialog was opened in this run, the lobby's own fill no longer queues it.
    row.needAutoPop = [&state] { return !state.openedThisRun; };
    row.autoPopPriority = 10;
    return row;
}

class LobbyAreasTest : public ::testing::Test {
protected:
    explicit LobbyAreasTest(bool draw = false) : app_({.draw = draw}) {}

    void SetUp() override {
        ASSERT_TRUE(app_.WaitForFirstScene());
        DialogManager::Instance()->RegisterDialogs<WheelStandIn>("Fixture_Dialog", true);
        DialogManager::Instance()->RegisterDialogs<BonusStandIn>("Fixture_Dialog", true);
        GamePrefs& prefs = GamePrefs::Instance();
        // The fill of dialogs that open by themselves needs a second start and games played.
        prefs.AddAppOpenNumber();
        for (int i = 0; i < 10; ++i) prefs.AddTotalPlayCount();
        // Only the stand-ins a test hands in: the features in the build have tests of their own.
        Source().rows = std::vector<LobbyFeatureRow>{};
    }
    // Drops the override altogether. An empty list would still be one, and would mean a lobby
    // without features.
    void TearDown() override { Source().rows.reset(); }

    static LobbyFeatureRowSource& Source() {
        return LaunchContext::Instance().Services().Part<LobbyFeatureRowSource>();
    }
    template <class T>
    static int OpenCount() {
        // A dialog already asked to go may still hang under its parent for a moment, so it is left
        // out of the count.
        int count = 0;
        for (engine::Node* child : WindowManager::Instance()->popParent->Children())
            if (child->GetComponent<T>() && !child->IsDestroyRequested()) ++count;
        return count;
    }
    static DlgUnlock* Unlock() {
        return DialogManager::Instance()->DialogAlreadyOpened<DlgUnlock>();
    }
    bool EnterUntilUnlock() {
        // Enters the lobby without waiting for it to become idle, because the open ceremony holds
        // the flow. Up to 3 seconds are allowed for the dialog to appear.
        return testing::EnterLobby(app_) && app_.RunUntil([] { return Unlock() != nullptr; }, 3);
    }
    static engine::Node* Child(DlgUnlock& dialog, std::string_view name) {
        return FindInSubtree(dialog.GetNode(), name);
    }
    // False for a missing node as well as for one switched off.
    static bool Shown(DlgUnlock& dialog, std::string_view name) {
        engine::Node* node = Child(dialog, name);
        return node && node->ActiveSelf();
    }

    TableApp app_;
};

TEST_F(LobbyAreasTest, WithoutRowsNothingOfTheFeaturesShowsAndNoFlagIsSet) {
    Source().rows = std::vector<LobbyFeatureRow>{};
    ASSERT_TRUE(EnterIdleLobby(app_));
    EXPECT_EQ(Unlock(), nullptr);
    LobbyRightAreaUI* right = LobbyRightAreaUI::Instance();
    ASSERT_NE(right, nullptr);
    // The containers must exist in the column and be switched off; a missing one would be a fault
    // of the layout and ends the test.
    for (std::string_view name :
         {"FreeCoinObj", "LuckyWheelObj", "DailyBonusObj", "CardCollectObj"}) {
        engine::Node* container = FindInSubtree(right->GetNode(), name);
        ASSERT_NE(container, nullptr) << name;
        EXPECT_FALSE(container->ActiveSelf()) << name;
    }
    LobbyLeftAreaUI* left = LobbyLeftAreaUI::Instance();
    ASSERT_NE(left, nullptr);
    // The shop's two buttons are no feature rows: they show from the start.
    EXPECT_TRUE(left->NoAd()->ActiveSelf());
    EXPECT_TRUE(left->Shop()->ActiveSelf());
    GamePrefs& prefs = GamePrefs::Instance();
    EXPECT_FALSE(prefs.IsLuckyWheelUnlocked());
    EXPECT_FALSE(prefs.IsDailyBonusUnlocked());
    EXPECT_FALSE(prefs.IsFreeCoinUnlocked());
    EXPECT_FALSE(prefs.IsCardCollectUnlocked());
    EXPECT_EQ(LobbyScene::Instance()->AutoPop()->Entries().size(), 0u);
    // Without a visible entry there is no position to give, and the hook says so with an empty
    // optional rather than a zero position.
    EXPECT_EQ(LobbyHook::GetCardCollectButtonPosition(), std::nullopt);

    // The room list hides both columns; the way back shows them.
    LobbyEntrance* entrance = LobbyScene::Instance()->Entrance();
    // The first switch goes to the room list, the second comes back.
    entrance->SwitchEntrance();
    EXPECT_FALSE(left->GetNode().ActiveSelf());
    EXPECT_FALSE(right->GetNode().ActiveSelf());
    entrance->SwitchEntrance();
    EXPECT_TRUE(left->GetNode().ActiveSelf());
    EXPECT_TRUE(right->GetNode().ActiveSelf());

    // Owning the ad-removal goods takes its button away once a purchase is reported.
    left->NoAd()->SetActive(true);
    const AssetItem removeAds{.id = LobbyLeftAreaUI::kRemoveAdsGoods, .count = 1};
    // The result is asserted so the event below is sent with the goods really owned.
    ASSERT_EQ(AssetDataManager::Instance().Ledger().Apply("test:remove-ads", {&removeAds, 1}),
              GrantResult::Applied);
    // The column looks at the ledger when a purchase is reported, so the event comes after the
    // goods were granted.
    LumoEventBus::Instance().Dispatch<EventID::OnInAppPurchaseSucceed>(std::string("noads"));
    EXPECT_FALSE(left->NoAd()->ActiveSelf());
}

TEST_F(LobbyAreasTest, ADueRowFliesItsIconOnOneTapThenOpensItsDialogOnceAndTheFlowGoesOn) {
    FeatureState wheel;
    Source().rows = std::vector{StandInRow<WheelStandIn>(LobbyFeature::LuckyWheel, "LuckyWheelObj",
                                                         "LuckyWheel", "Lobby_LobbySpin", wheel)};
    ASSERT_TRUE(EnterUntilUnlock());
    DlgUnlock* dialog = Unlock();
    EXPECT_TRUE(wheel.flag);
    // The lobby's flow waits at this step as long as the ceremony is open, and goes on to the
    // automatic dialogs when it has ended.
    EXPECT_EQ(LobbyScene::Instance()->FlowState(), LobbyFlowState::CheckAndUnlock);
    auto* item = Child(*dialog, "UnlockItem")->GetComponent<engine::Image>();
    ASSERT_NE(item->sprite, nullptr);
    EXPECT_EQ(item->sprite->Name(), "LobbySpin");
    // Something of the feature queued meanwhile (through the features' hook) goes when it is
    // collected.
    LobbyHook::InsertAutoPopDialog<WheelStandIn>(10);
    ASSERT_EQ(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<WheelStandIn>(), 1);

    // Taps count only from the moment the button shows, so the test waits for it before tapping.
    ASSERT_TRUE(app_.RunUntil([&] { return Shown(*dialog, "BgButton"); }, 2));
    // Two taps handled in one frame.
    dialog->OnBgClick();
    dialog->OnBgClick();
    app_.RunFor(0.4);
    EXPECT_EQ(OpenCount<WheelStandIn>(), 0) << "the action waits for the icon";
    ASSERT_NE(Unlock(), nullptr);
    // The flight is still on 0.4 s after the tap and over at 0.55 s. By then the ceremony has gone
    // and the feature's dialog is open.
    app_.RunFor(0.15);
    EXPECT_EQ(Unlock(), nullptr);
    EXPECT_EQ(OpenCount<WheelStandIn>(), 1);
    // One mark for two taps, so the action ran once.
    EXPECT_EQ(wheel.autoPopped, 1);
    EXPECT_TRUE(AtAutoPop());
    EXPECT_EQ(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<WheelStandIn>(), 0)
        << "neither the earlier entry nor the fill";
    // The entry appears in the column in this same visit, because the ceremony ran to its end.
    EXPECT_TRUE(LobbyRightAreaUI::Instance()->Container(LobbyFeature::LuckyWheel)->ActiveSelf());
}

// The bonus is listed first, yet the wheel gets the ceremony, so the order of the list does not
// decide. The other row stays due, with its flag unset, for a later visit.
TEST_F(LobbyAreasTest, OfTwoDueRowsOnlyTheFirstOpensAndBackSkipsItsActionForThisVisit) {
    FeatureState wheel;
    FeatureState bonus;
    Source().rows = std::vector{StandInRow<BonusStandIn>(LobbyFeature::DailyBonus, "DailyBonusObj",
                                                         "DailyBonus", "Lobby_LobbyBonus", bonus),
                                StandInRow<WheelStandIn>(LobbyFeature::LuckyWheel, "LuckyWheelObj",
                                                         "LuckyWheel", "Lobby_LobbySpin", wheel)};
    ASSERT_TRUE(EnterUntilUnlock());
    EXPECT_TRUE(wheel.flag);
    EXPECT_FALSE(bonus.flag);
    app_.RunFor(0.5);
    // Back closes the ceremony without its action. The 2 seconds that follow are longer than the
    // icon's flight, so an action that was merely late would show up.
    app_.Events().PressBack();
    app_.RunFor(2);
    EXPECT_EQ(Unlock(), nullptr);
    EXPECT_EQ(OpenCount<WheelStandIn>(), 0);
    EXPECT_EQ(wheel.autoPopped, 0);
    // After back the flow stays at this step for the rest of the visit, and the wheel's entry
    // stays hidden although its flag is set.
    EXPECT_EQ(LobbyScene::Instance()->FlowState(), LobbyFlowState::CheckAndUnlock);
    EXPECT_FALSE(LobbyRightAreaUI::Instance()->Container(LobbyFeature::LuckyWheel)->ActiveSelf());

    // The next visit: the wheel's entry is there, and the second feature has its turn.
    ASSERT_TRUE(EnterUntilUnlock());
    // The wheel's flag was kept, so it is not due again and the bonus takes its turn.
    EXPECT_TRUE(bonus.flag);
    EXPECT_TRUE(LobbyRightAreaUI::Instance()->Container(LobbyFeature::LuckyWheel)->ActiveSelf());
    EXPECT_EQ(Child(*Unlock(), "UnlockItem")->GetComponent<engine::Image>()->sprite->Name(),
              "LobbyBonus");
    // The next lobby answers the features through its own hook.
    LobbyHook::InsertAutoPopDialog<BonusStandIn>(5);
    // The hook has to reach the lobby that is there now; an answer still bound to the one before
    // would leave this count at 0.
    EXPECT_EQ(LobbyScene::Instance()->AutoPop()->GetAutoPopDialogCount<BonusStandIn>(), 1);
}

// The ceremony opened by hand in an idle lobby, frame by frame.
class LockBreakerTest : public LobbyAreasTest {
protected:
    explicit LockBreakerTest(bool draw = false) : LobbyAreasTest(draw) {}

    // Opens the ceremony in an idle lobby without feature rows, so nothing but the test drives it.
    // The icon flies to the column's empty slot. Both the close action and the icon may be empty,
    // and the result is null when the lobby was not reached.
    DlgUnlock* OpenCeremony(std::function<void()> onClose,
                            std::shared_ptr<engine::Sprite> icon = nullptr) {
        if (!EnterIdleLobby(app_)) return nullptr;
        auto data = std::make_shared<DlgUnlockData>();
        data->icon = std::move(icon);
        data->targetPosition = LobbyRightAreaUI::Instance()->EmptySlot()->Rect().Position();
        data->onClose = std::move(onClose);
        auto* dialog = dynamic_cast<DlgUnlock*>(
            DialogManager::Instance()->OpenDialog<DlgUnlock>(data, DialogPriority::Low));
        // Its start runs in the next frame; the clock counts from there.
        app_.RunFor(TableApp::kFrame);
        // Times given to RunTo count from here, one frame after the opening.
        clock_ = 0;
        return dialog;
    }
    // Frames up to t seconds after the dialog started.
    void RunTo(double t) {
        // Takes a time since the start, not a span, so calls have to go forward; an earlier time
        // runs nothing. Half a frame of slack keeps rounding from adding a frame: with frames of
        // 0.02 s, RunTo(0.1) runs the fifth frame at 0.08 and stops at 0.10.
        while (clock_ + TableApp::kFrame / 2 < t) {
            app_.RunFor(TableApp::kFrame);
            clock_ += TableApp::kFrame;
        }
    }

    double clock_ = 0;
};

TEST_F(LockBreakerTest, TheLockShakesEighteenTimesBreaksInFramesAndOffersTheTapAfterItsReveal) {
    DlgUnlock* dialog = OpenCeremony(nullptr);
    ASSERT_NE(dialog, nullptr);
    // The dialog destroys itself at the end of the ceremony. The handle then reads as null, where
    // the plain pointer could no longer be used.
    engine::Handle<DlgUnlock> handle(dialog);
    LockBreaker* breaker = dialog->Breaker();
    ASSERT_NE(breaker, nullptr);
    engine::Node* lock = breaker->Lock();
    EXPECT_TRUE(lock->ActiveSelf());
    // Each angle is read at the end of its step, the first after one step, when the lock should
    // have arrived there.
    for (std::size_t i = 0; i < LockBreaker::kShakeAngles.size(); ++i) {
        RunTo(LockBreaker::kShakeStep * static_cast<double>(i + 1));
        EXPECT_NEAR(lock->Rect().localEulerAngles.z, LockBreaker::kShakeAngles[i], 0.6f) << i;
    }
    // Each break step in the middle of its 0.06 s: the lock goes, frames 1 to 4 alone, then none.
    auto shownFrame = [&] {
        // Gives -1 for no frame, the index when exactly one shows, and 99 for more. With frames 0
        // and 2 both on, the first sets 0 and the second turns it into 99, which matches no
        // expected value.
        int shown = -1;
        for (int i = 0; i < 4; ++i)
            if (breaker->Frame(i)->ActiveSelf()) shown = shown == -1 ? i : 99;
        return shown;
    };
    // The shaking ends 0.9 s after the start, and the times of the break are counted from there.
    const double shaken = 0.9;
    RunTo(shaken + 0.03);
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_EQ(shownFrame(), -1);
    // Step 1 is read at 0.9 + 0.06 + 0.03 = 0.99 s and shows frame 0, and step 4 shows frame 3.
    // Step 5, at 1.23 s, shows none.
    for (int step = 1; step <= 5; ++step) {
        RunTo(shaken + 0.06 * step + 0.03);
        EXPECT_FALSE(lock->ActiveSelf()) << step;
        EXPECT_EQ(shownFrame(), step == 5 ? -1 : step - 1) << step;
        // An early tap does nothing.
        dialog->OnBgClick();
    }
    // The reveal ends between 1.30 and 1.34 s. The hint and the button come together, so the
    // player isn't asked for a tap that would be ignored.
    RunTo(1.30);
    EXPECT_FALSE(Shown(*dialog, "TmpTap"));
    EXPECT_FALSE(Shown(*dialog, "BgButton"));
    RunTo(1.34);
    EXPECT_TRUE(Shown(*dialog, "TmpTap"));
    EXPECT_TRUE(Shown(*dialog, "BgButton"));
    EXPECT_NEAR(Child(*dialog, "UnlockItem")->GetComponent<engine::Image>()->color.a, 1, 1e-3);

    // Without an action the icon still flies, then the dialog goes.
    dialog->OnBgClick();
    // The dialog is still there 0.45 s after the tap and gone at 0.55 s, though there was no
    // action to wait for.
    app_.RunFor(0.45);
    EXPECT_NE(handle.Get(), nullptr);
    app_.RunFor(0.1);
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LockBreakerTest, AnAutoPlayedRunTapsASecondAfterTheHint) {
    // Set before the ceremony opens and put back at the end, since the setting is shared by the
    // whole process.
    BuildConfig::SetAutoPlay(true);
    int closed = 0;
    DlgUnlock* dialog = OpenCeremony([&] { ++closed; });
    ASSERT_NE(dialog, nullptr);
    engine::Handle<DlgUnlock> handle(dialog);
    // 1.34 s is when the hint shows. The automatic tap comes after the delay, but the action waits
    // for the flight, so nothing has closed yet; with the flight time added it has run exactly
    // once.
    RunTo(1.34 + DlgUnlock::kAutoPlayTapDelay);
    EXPECT_EQ(closed, 0);
    RunTo(1.34 + DlgUnlock::kAutoPlayTapDelay + DlgUnlock::kFlyTime);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(handle.Get(), nullptr);
    BuildConfig::SetAutoPlay(BuildConfig::kDefaultAutoPlay);
}

class LobbyAreasPictures : public LockBreakerTest {
protected:
    // Draws, unlike the fixtures it builds on, so the pictures have something to show.
    LobbyAreasPictures() : LockBreakerTest(true) {}
    void Shoot(const std::string& name) { app_.Shoot(name); }
};

TEST_F(LobbyAreasPictures, TheRightColumnWithEveryEntryShown) {
    // One state serves all four rows, since no row here runs its ceremony or opens its dialog.
    FeatureState state;
    std::vector<LobbyFeatureRow> rows;
    const std::pair<LobbyFeature, const char*> entries[] = {
        {LobbyFeature::FreeCoin, "FreeCoin"},
        {LobbyFeature::LuckyWheel, "LuckyWheel"},
        {LobbyFeature::DailyBonus, "DailyBonus"},
        {LobbyFeature::CardCollect, "CardCollect"}};
    for (const auto& [feature, name] : entries) {
        LobbyFeatureRow row =
            StandInRow<WheelStandIn>(feature, std::string(name) + "Obj", name, "", state);
        // Shows the entry regardless of unlocking. The feature in the next callback is captured by
        // value, because the loop's variable is gone by the time the lobby asks.
        row.visible = [] { return true; };
        row.attention = [feature] { return feature == LobbyFeature::LuckyWheel; };
        rows.push_back(std::move(row));
    }
    // Works after the rows were built because their callbacks refer to this state. The set flag
    // keeps the ceremony away and the opened mark keeps the dialogs from popping up, so nothing
    // covers the column.
    state.flag = true;
    state.openedThisRun = true;
    Source().rows = std::move(rows);
    ASSERT_TRUE(EnterIdleLobby(app_));
    app_.RunFor(0.5);
    Shoot("lobby_right_column.png");
}

TEST_F(LobbyAreasPictures, TheCeremonyMidBreakAndAtItsTapHint) {
    // The icon is released at the very end, after both pictures, because the dialog shows its
    // sprite until then.
    auto icon = engine::AssetSystem::LoadAssetSync<engine::Sprite>("Lobby_LobbySpin");
    ASSERT_NE(OpenCeremony(nullptr, icon.Result()), nullptr);
    // 1.0 s after the start falls in the first break step, which runs from 0.96 to 1.02 s: the
    // lock is gone and the first frame shows.
    app_.RunFor(0.9 + 0.1);
    Shoot("lobby_unlock_mid_break.png");
    // Brings the time to 1.4 s, past the 1.34 s at which the tap hint is up.
    app_.RunFor(0.4);
    Shoot("lobby_unlock_tap_hint.png");
    icon.Release();
}

}  // namespace
}  // namespace quillo::testing
