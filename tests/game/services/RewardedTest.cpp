// Rewarded placements, the rewarded unit and the loading dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "game/frame/events/BackEventManager.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;

// What a placement's three actions saw.
struct Placement {
    // The fixture's tests read these counters only after stepping frames. Each counts calls and
    // not just whether one came, so an action that runs twice for one video shows up as 2.
    int earned = 0;
    int unavailable = 0;
    int closed = 0;
    // The three actions capture this, so the Placement has to stay alive for as long as frames are
    // stepped that can still run them.
    void Show(RewardAdBehaviour& behaviour, RewardedScene scene) {
        behaviour.ShowRewardAd(
            scene, [this] { ++earned; }, [this] { ++unavailable; }, [this] { ++closed; });
    }
};

// Runs an action in the update phase of the next frame, as a click or the back key would.
class InUpdate final : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The member is emptied before the call, so the action cannot run a second time, even if
        // it causes another update. Destroy then removes the component after this one update.
        if (action) std::exchange(action, nullptr)();
        Destroy();
    }
};

class RewardedTest : public AdsTest {
protected:
    // This only attaches the component. The action runs when the host is stepped next, so a test
    // has to call Step before it checks any effect.
    void RunInUpdate(std::function<void()> action) {
        host.Root().AddComponent<InUpdate>()->action = std::move(action);
    }
    // Null when no dialog was opened. Tests that go on after the dialog closes keep an
    // engine::Handle instead, which turns false once the dialog is destroyed.
    DlgRewardAdLoading* Dialog() {
        return environment->loadingDialogs.empty() ? nullptr
                                                   : environment->loadingDialogs.back().Get();
    }
    // Needs an open dialog, because the result of Dialog() is used without a null check.
    bool CloseShown() {
        auto* references = Dialog()->GetComponent<engine::ReferenceCollector>();
        return references->GetTreeNode("ImageClose")->ActiveSelf();
    }
    std::string LoadingText() {
        auto* references = Dialog()->GetComponent<engine::ReferenceCollector>();
        return references->Get<engine::Text>("TmpLoading")->GetText();
    }
    // Has to come before Show, because Show with no video ready requests a load at once and that
    // load should already get the error.
    void NoFill() {
        ads->SetLoadOutcome(platform::AdsDouble::Format::Rewarded,
                            platform::AdsDouble::LoadOutcome::Error);
    }
};

TEST_F(RewardedTest, ReadyVideoEarnsAndClosesAndReloadsAfterTheGap) {
    LoadRewardedVideo();
    Placement freeCoin;
    freeCoin.Show(*rewarded, RewardedScene::FreeCoin);
    Step(4);
    EXPECT_EQ(freeCoin.earned, 1);
    EXPECT_EQ(freeCoin.closed, 1);
    EXPECT_EQ(freeCoin.unavailable, 0);
    // The video was loaded before Show, so it plays directly and no loading dialog is opened.
    EXPECT_TRUE(environment->loadingDialogs.empty());
    EXPECT_EQ(Count("RewardAdPreShow"), 1);
    EXPECT_EQ(Count("AdMobRewardAdEarned"), 1);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    Advance(10.2);
    // The first request is the load at the start of the test. The second is the reload, made once
    // the gap of about 10 s after the close has passed.
    EXPECT_THAT(ads->RewardedRequests(), ElementsAre("rw", "rw"));
    // Actions stay registered until removed: the next video runs them again.
    Step(2);
    freeCoin.Show(*rewarded, RewardedScene::FreeCoin);
    Step(4);
    // The count goes from 1 to 2 and not to 3: the second Show registers actions for the same
    // scene again, yet one video runs them once.
    EXPECT_EQ(freeCoin.earned, 2);
    rewarded->RemoveCallbacks(RewardedScene::FreeCoin);
    EXPECT_FALSE(rewarded->HasCallbacks(RewardedScene::FreeCoin));
}

TEST_F(RewardedTest, FailedLoadRevealsTheCloseAtOnceAndItsPressRunsUnavailableAfterTheDialog) {
    NoFill();
    Placement shop;
    shop.Show(*rewarded, RewardedScene::InShop);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_THAT(ads->RewardedRequests(), ElementsAre("rw"));
    Step();
    EXPECT_EQ(Dialog()->Data().scene, RewardedScene::InShop);
    EXPECT_FALSE(CloseShown());
    Step(3);
    EXPECT_TRUE(CloseShown()) << "the load failure reveals it before the waiting time";
    // The handle is copied into the lambda and checked after the frame in which the dialog is
    // destroyed, where a plain pointer would dangle.
    engine::Handle<DlgRewardAdLoading> dialog = Dialog();
    RunInUpdate([dialog] { dialog->OnCloseClick(); });
    Step();
    EXPECT_FALSE(dialog) << "destroyed at the end of the frame of the press";
    // The press closes the dialog in its own frame, and the unavailable action follows one frame
    // later. It therefore never runs while the dialog still exists.
    EXPECT_EQ(shop.unavailable, 0);
    Step();
    EXPECT_EQ(shop.unavailable, 1);
    EXPECT_EQ(shop.earned + shop.closed, 0);
    // Loading goes on: the manager retries after 30 s.
    Advance(30.2);
    EXPECT_EQ(ads->RewardedRequests().size(), 2u);
}

TEST_F(RewardedTest, WaitingTimeRevealsTheCloseWhileTheTextCycles) {
    // The load never answers, so neither a failure nor a finished video can change the dialog, and
    // what the test sees comes from the dialog's own timers.
    ads->LoadAnswers().SetTiming(platform::AnswerTiming::Never());
    Placement wheel;
    wheel.Show(*rewarded, RewardedScene::LuckyWheel);
    Step();
    EXPECT_EQ(LoadingText(), "Video Loading.");
    // The dots change about every 0.3 s. The checks fall at roughly 0.32, 0.62 and 0.92 s and see
    // two dots, three dots and one again. The next two fall at about 7.8 and 8.1 s, on either side
    // of the 8 s wait.
    Advance(0.32);
    EXPECT_EQ(LoadingText(), "Video Loading..");
    Advance(0.3);
    EXPECT_EQ(LoadingText(), "Video Loading...");
    Advance(0.3);
    EXPECT_EQ(LoadingText(), "Video Loading.");
    Advance(6.9);
    EXPECT_FALSE(CloseShown());
    Advance(0.3);
    EXPECT_TRUE(CloseShown()) << "after the strategy's 8 s";
}

TEST_F(RewardedTest, VideoReadyBeforeTheWaitingTimeIsShownForTheDialogsPlacement) {
    // The answer after 2 s lies well inside the 8 s wait. The dialog is still there at 1.9 s and
    // gone at 2.2 s, replaced by the video.
    ads->LoadAnswers().SetTiming(platform::AnswerTiming::After(2));
    Placement bonus;
    bonus.Show(*rewarded, RewardedScene::DailyBonus);
    engine::Handle<DlgRewardAdLoading> dialog = Dialog();
    Advance(1.9);
    EXPECT_TRUE(dialog);
    Advance(0.3);
    EXPECT_FALSE(dialog);
    ASSERT_EQ(ads->Rewardeds().size(), 1u);
    EXPECT_EQ(ads->Rewardeds()[0]->Shows(), 1);
    Step(4);
    EXPECT_EQ(bonus.earned, 1);
    EXPECT_EQ(bonus.closed, 1);
    EXPECT_EQ(bonus.unavailable, 0);
}

TEST_F(RewardedTest, LoadedEventWithoutAShowableVideoKeepsTheDialog) {
    ads->LoadAnswers().SetTiming(platform::AnswerTiming::Never());
    Placement avatar;
    avatar.Show(*rewarded, RewardedScene::UnlockAvatar);
    engine::Handle<DlgRewardAdLoading> dialog = Dialog();
    // The event is raised by hand while the load is still open, so there is no video behind it.
    // The dialog has to check for a showable video and not rely on the event alone. Dispatch is
    // deferred, so frames must run before the check means anything.
    LumoEventBus::DispatchDeferred<EventID::OnRewardedAdLoaded>();
    Step(2);
    EXPECT_TRUE(dialog);
}

TEST_F(RewardedTest, BackKeyClosesTheDialogWithoutTheUnavailableAction) {
    ads->LoadAnswers().SetTiming(platform::AnswerTiming::Never());
    Placement coins;
    coins.Show(*rewarded, RewardedScene::CoinNotEnough);
    Step();
    engine::Handle<DlgRewardAdLoading> dialog = Dialog();
    // Counted while the dialog is open and has had a frame to register itself. One fewer
    // afterwards shows that closing took its back key processor away.
    int processors = BackEventManager::Instance().ProcessorCount();
    RunInUpdate([dialog] { dialog->OnBackEventEnter(); });
    Step(3);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(BackEventManager::Instance().ProcessorCount(), processors - 1);
    EXPECT_EQ(coins.unavailable, 0);
}

TEST_F(RewardedTest, ClosedActionFollowsTheCurrentPlacementAndEarnedFollowsTheEvent) {
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::Never());
    LoadRewardedVideo();
    Placement first, second;
    first.Show(*rewarded, RewardedScene::GameResult);
    // The first video is still on screen because its close is never answered. This call only moves
    // the current scene on, so the later close belongs to TTTUndo while the earned event still
    // carries GameResult.
    second.Show(*rewarded, RewardedScene::TTTUndo);
    EXPECT_EQ(rewarded->CurrentScene(), RewardedScene::TTTUndo);
    ads->Rewardeds()[0]->RaiseClosed();
    Step(4);
    EXPECT_EQ(first.earned, 1) << "the earned event names the first video's placement";
    EXPECT_EQ(first.closed, 0);
    EXPECT_EQ(second.closed, 1);
}

TEST_F(RewardedTest, LateCloseAfterTheSafetyTimerReleasesOnceAndReloads) {
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::Never());
    LoadRewardedVideo();
    Placement result;
    result.Show(*rewarded, RewardedScene::GameResult);
    // No close arrives, so the safety timer has to run the closed action and release the banner
    // ban and the full screen count by itself within 3.2 s.
    Advance(3.2);
    EXPECT_EQ(result.closed, 1);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0);
    ads->Rewardeds()[0]->RaiseClosed();
    Advance(6);
    EXPECT_EQ(result.closed, 1);
    // The late close must not release a second time, or the counts would no longer be zero here.
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0);
    Advance(5);
    EXPECT_EQ(ads->RewardedRequests().size(), 2u) << "the late close reloads after the gap";
}

TEST_F(RewardedTest, LoadWhileAVideoIsOnScreenKeepsThatVideo) {
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::Never());
    LoadRewardedVideo();
    Placement undo;
    undo.Show(*rewarded, RewardedScene::TTTUndo);
    Step(2);
    RewardAdBehaviour::LoadRewardedAd();
    Step(3);
    // The new load adds a second video beside the first. Only the one on screen is kept alive
    // until its close, and the second stays ready for the next Show.
    ASSERT_EQ(ads->Rewardeds().size(), 2u);
    EXPECT_FALSE(ads->Rewardeds()[0]->Destroyed()) << "still on screen";
    EXPECT_TRUE(RewardAdBehaviour::IsRewardAdReady());
    ads->Rewardeds()[0]->RaiseClosed();
    Step(3);
    EXPECT_TRUE(ads->Rewardeds()[0]->Destroyed());
    EXPECT_EQ(undo.closed, 1);
    EXPECT_FALSE(ads->Rewardeds()[1]->Destroyed());
}

TEST_F(RewardedTest, StaleVideoIsReplacedByTheNextLoad) {
    LoadRewardedVideo();
    // An expired video counts as not ready, so Show opens the dialog and requests a new one
    // instead of playing the old one.
    ads->Rewardeds()[0]->Expire();
    Placement coins;
    coins.Show(*rewarded, RewardedScene::FreeCoin);
    ASSERT_NE(Dialog(), nullptr);
    Step(6);
    EXPECT_THAT(ads->RewardedRequests(), ElementsAre("rw", "rw"));
    EXPECT_TRUE(ads->Rewardeds()[0]->Destroyed());
    EXPECT_EQ(ads->Rewardeds()[1]->Shows(), 1) << "the dialog shows the new video";
    EXPECT_EQ(coins.earned, 1);
}

TEST_F(RewardedTest, FailedShowCallsNoActionAndReloadsAfterTheGap) {
    ads->SetShowOutcome(platform::AdsDouble::ShowOutcome::FailToShow);
    LoadRewardedVideo();
    // The listener has to be in place before Show, or the failure event would be missed.
    auto failures = Listen<EventID::OnRewardedAdShowFailed>();
    Placement wheel;
    wheel.Show(*rewarded, RewardedScene::LuckyWheel);
    Step(4);
    EXPECT_EQ(*failures, 1);
    EXPECT_EQ(wheel.earned + wheel.closed + wheel.unavailable, 0);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    Advance(10.2);
    EXPECT_EQ(ads->RewardedRequests().size(), 2u);
}

TEST_F(RewardedTest, WithoutTheLoadingDialogTheVideoIsUnavailableInTheNextUpdate) {
    environment->dialogsOpen = false;
    ads->LoadAnswers().SetTiming(platform::AnswerTiming::Never());
    Placement coins;
    coins.Show(*rewarded, RewardedScene::CoinNotEnough);
    // Still zero here: the action is not called from inside ShowRewardAd but in the next update,
    // so a caller is never re-entered.
    EXPECT_EQ(coins.unavailable, 0);
    Step();
    EXPECT_EQ(coins.unavailable, 1);
}

TEST_F(RewardedTest, RewardedIgnoresTheAdRemovalItemAndTheUnlocks) {
    environment->ownsAdRemoval = true;
    environment->interstitialUnlocked = false;
    environment->bannerUnlocked = false;
    environment->interstitialAdGap = 1000;
    // The gap of 1000 starts at the current clock time, so it is still running when the video is
    // shown a moment later.
    environment->lastFullScreenAt = host.GetClock().Now();
    LoadRewardedVideo();
    Placement chest;
    chest.Show(*rewarded, RewardedScene::FreeCoin);
    Step(4);
    EXPECT_EQ(chest.earned, 1);
}

}  // namespace
}  // namespace quillo::test
