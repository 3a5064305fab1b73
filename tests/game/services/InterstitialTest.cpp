// Interstitial placements, the ads manager's pacing and reloads, and the interstitial unit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsTestSupport.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;

// Exercises interstitials from the placement request down to the ad object: whether a show is
// refused, how the close reaches the caller, and when the next ad is loaded. A recorder hands out
// callbacks that note the scene, the tag and the number of calls, since the central rule is that a
// request is answered once, whether shown or refused. Around a show the ads manager holds a banner
// ban and a full-screen count, which are given back at different times. Loads are driven by timers
// after failures and closes, so the tests stop just before and just after each limit.
struct Closed {
    int calls = 0;
    InterstitialScene scene = InterstitialScene::None;
    std::string tag;

    // The callback keeps a pointer to this object, so the object must outlive any pending request.
    // It may be handed out several times, and the calls then add up.
    InterstitialAdBehaviour::ClosedCallback Callback() {
        return [this](InterstitialScene s, const std::string& t) {
            ++calls;
            scene = s;
            tag = t;
        };
    }
};

struct RefusalCase {
    const char* name;
    // Takes the base fixture because the parameterized one is declared further down and derives
    // from a template over this very type. Cases that need more cast the reference down.
    std::function<void(AdsTest&, FakeAdsEnvironment&)> arrange;
    // Refused by the placement itself (locked, unsupported): no loading overlay asked for.
    bool refusedBeforeManager;
};

// Adds the case parameter to the ads fixture. LoadMiddle is brought in as public because the case
// lambdas are not members and could not call it otherwise.
class InterstitialRefusal : public AdsTest, public ::testing::WithParamInterface<RefusalCase> {
public:
    using AdsTest::LoadMiddle;
    double Now() { return host.GetClock().Now(); }
};

TEST_P(InterstitialRefusal, CallbackComesOnceInTheNextUpdateAndNothingIsShown) {
    // The listeners go in before the arranging and the request, so that no loading event is
    // missed.
    auto shows = Listen<EventID::OnShowLoading, LoadingEventArgs>();
    auto hides = Listen<EventID::OnHideLoading, LoadingEventArgs>();
    GetParam().arrange(*this, *environment);
    Closed closed;
    interstitials->ShowInterstitialAd(InterstitialScene::LevelStart, closed.Callback(),
                                      "LevelStart");
    EXPECT_EQ(closed.calls, 0) << "never inside the call";
    Step();
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.scene, InterstitialScene::LevelStart);
    EXPECT_EQ(closed.tag, "LevelStart");
    // Further updates would bring out a second callback or a late show.
    Step(5);
    EXPECT_EQ(closed.calls, 1);
    for (const auto& ad : ads->Interstitials()) EXPECT_EQ(ad->Shows(), 0);
    // A request that gets as far as the manager raises the loading overlay before it is refused,
    // so it must be matched by one hide. A refusal in the placement touches no overlay at all.
    int loadingEvents = GetParam().refusedBeforeManager ? 0 : 1;
    EXPECT_EQ(*shows, loadingEvents);
    EXPECT_EQ(*hides, loadingEvents);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, InterstitialRefusal,
    ::testing::Values(
        RefusalCase{"Locked",
                    [](AdsTest&, FakeAdsEnvironment& e) { e.interstitialUnlocked = false; }, true},
        RefusalCase{"Unsupported",
                    [](AdsTest&, FakeAdsEnvironment& e) { e.interstitialSupport = false; }, true},
        RefusalCase{"GapNotPassed",
                    [](AdsTest& t, FakeAdsEnvironment& e) {
                        // An ad is loaded first so that the gap is what refuses the show and not a
                        // missing ad. The cast holds because the test passes its own fixture,
                        // which is an InterstitialRefusal.
                        static_cast<InterstitialRefusal&>(t).LoadMiddle();
                        e.interstitialAdGap = 60;
                        // 59.5 of the 60 seconds have passed, so the request comes half a second
                        // too early.
                        e.lastFullScreenAt = static_cast<InterstitialRefusal&>(t).Now() - 59.5;
                    },
                    false},
        RefusalCase{"FirstOpenGrace",
                    [](AdsTest& t, FakeAdsEnvironment& e) {
                        static_cast<InterstitialRefusal&>(t).LoadMiddle();
                        e.firstOpenAdGap = 120;
                        // 100 of the 120 seconds of grace have passed, so the grace still applies.
                        e.firstOpenAt = static_cast<InterstitialRefusal&>(t).Now() - 100;
                    },
                    false},
        RefusalCase{"AutoPlay",
                    [](AdsTest& t, FakeAdsEnvironment& e) {
                        static_cast<InterstitialRefusal&>(t).LoadMiddle();
                        e.autoPlay = true;
                    },
                    false},
        RefusalCase{"NoAdReady", [](AdsTest&, FakeAdsEnvironment&) {}, false},
        RefusalCase{"AdRemovalOwned",
                    [](AdsTest& t, FakeAdsEnvironment& e) {
                        static_cast<InterstitialRefusal&>(t).LoadMiddle();
                        // Set after loading, so an ad is ready and ownership alone has to stop the
                        // show.
                        e.ownsAdRemoval = true;
                    },
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, ShownInterstitialCallsBackOnceAfterItsCloseAndReloads) {
    // The close comes two seconds after the show; the checks at 1.9 and 2.2 lie on either side of
    // it.
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::After(2));
    LoadMiddle();
    ASSERT_TRUE(AdsManager::Instance().IsInterstitialShowable());
    Closed closed;
    interstitials->ShowInterstitialAd(InterstitialScene::ToHome, closed.Callback(), "ToHome");
    ASSERT_EQ(ads->Interstitials().size(), 1u);
    EXPECT_EQ(ads->Interstitials()[0]->Shows(), 1);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 1);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 1);
    // The start of the show is recorded at once, which is the time the gap between full-screen ads
    // is measured from.
    EXPECT_DOUBLE_EQ(environment->lastFullScreenAt, host.GetClock().Now());
    Advance(1.9);
    EXPECT_EQ(closed.calls, 0);
    Advance(0.3);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(closed.tag, "ToHome");
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 1) << "given back 5 s after the close";
    EXPECT_THAT(AdsManager::Instance().CloseHistory(), ElementsAre(InterstitialUnit::Middle));
    EXPECT_EQ(Count("AdMobInterShowAd_Middle"), 1);
    // Now 7.2 seconds after the show and 5.2 after the close, which is past the 5 second hold on
    // the full-screen count.
    Advance(5);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0);
    // The reload gap (10 s) after the close brings a new Middle request.
    Advance(5.5);
    // At 12.7 seconds the reload gap, which ends at 12, is over. The second 'mid' is the reload.
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid", "mid"));
    EXPECT_EQ(closed.calls, 1);
}

TEST_F(AdsTest, SecondRequestForAPlacementReplacesTheFirstCallback) {
    Closed first, second;
    // Both requests use the same placement before either is answered. A placement keeps one
    // pending callback, so the first is dropped without a call, and the entry is gone once the
    // second has been called.
    interstitials->ShowInterstitialAd(InterstitialScene::ShopEnd, first.Callback(), "ShopEnd");
    interstitials->ShowInterstitialAd(InterstitialScene::ShopEnd, second.Callback(), "ShopEnd");
    Step(5);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(interstitials->HasPendingCallback(InterstitialScene::ShopEnd));
}

TEST_F(AdsTest, ClosedEventWithoutPendingCallbackOnlyHidesTheOverlay) {
    auto hides = Listen<EventID::OnHideLoading, LoadingEventArgs>();
    LumoEventBus::DispatchDeferred<EventID::OnInterstitialAdClosed>(InterstitialScene::DbEnd,
                                                                    std::string("DbEnd"));
    Step(2);
    EXPECT_EQ(*hides, 1);
}

TEST_F(AdsTest, LateCloseAfterTheSafetyTimerReleasesOnceButStillReloads) {
    // No close ever comes from the double, which leaves only the safety timer to end the show.
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::Never());
    LoadMiddle();
    Closed closed;
    interstitials->ShowInterstitialAd(InterstitialScene::NextClick, closed.Callback(), "NextClick");
    // The timer has run out by 3.1 seconds. It calls back and gives back both counts, but records
    // no close, so the history stays empty.
    Advance(3.1);
    EXPECT_EQ(closed.calls, 1) << "the safety timer finishes the show";
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0) << "lowered at once";
    EXPECT_TRUE(AdsManager::Instance().CloseHistory().empty());

    // The close arrives late, from the network's own thread.
    auto ad = ads->Interstitials()[0];
    std::thread late([ad] { ad->RaiseClosed(); });
    // Joined before time moves on, so the close has certainly been raised when the next updates
    // run.
    late.join();
    // Longer than the 5 second hold after a normal close, so a second release of the full-screen
    // count would show up here as a value other than 0.
    Advance(6);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0);
    EXPECT_THAT(AdsManager::Instance().CloseHistory(), ElementsAre(InterstitialUnit::Middle));
    // Eleven seconds after the late close, which is past the 10 second reload gap.
    Advance(5);
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid", "mid"))
        << "the late close still reloads after the reload gap";
    EXPECT_TRUE(ad->Destroyed());
}

TEST_F(AdsTest, UnitWhoseCloseWasLostShowsAgainOnceReleased) {
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::Never());
    LoadMiddle();
    Closed closed;
    interstitials->ShowInterstitialAd(InterstitialScene::Replay, closed.Callback(), "Replay");
    Advance(3.5);
    ASSERT_EQ(closed.calls, 1);
    // The first ad object is used up, so a new one has to be loaded. Its show at index 1 proves
    // that the unit no longer counts itself as showing, although no close was ever received.
    LoadMiddle();
    interstitials->ShowInterstitialAd(InterstitialScene::Replay, closed.Callback(), "Replay");
    ASSERT_EQ(ads->Interstitials().size(), 2u);
    EXPECT_EQ(ads->Interstitials()[1]->Shows(), 1);
}

TEST_F(AdsTest, MiddleLoadFailureTriesLowAtOnceAndRetriesMiddleAfter30Seconds) {
    ads->SetLoadOutcome(platform::AdsDouble::Format::Interstitial,
                        platform::AdsDouble::LoadOutcome::Error);
    LoadMiddle();
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid", "low"));
    EXPECT_EQ(Count("InnerAdmobInterFTL2_Middle"), 1);
    // Low is asked for as soon as Middle fails, but the Middle retry waits: after 29.5 more
    // seconds there is still no new request.
    Advance(29.5);
    EXPECT_EQ(ads->InterstitialRequests().size(), 2u);
    // Switched to success before the timers fire, so both retries get an ad and the later 40
    // seconds can show that no timer is left running.
    ads->SetLoadOutcome(platform::AdsDouble::Format::Interstitial,
                        platform::AdsDouble::LoadOutcome::Fill);
    Advance(1);
    // Both retry on their own timers; the failed Low retries while Middle holds nothing.
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid", "low", "mid", "low"));
    Step(3);
    EXPECT_TRUE(AdsManager::Instance().IsInterstitialReady(InterstitialUnit::Middle));
    EXPECT_FALSE(AdsManager::Instance().IsInterstitialLoadInFlight(InterstitialUnit::Middle));
    Advance(40);
    EXPECT_EQ(ads->InterstitialRequests().size(), 4u) << "no retry after a success";
}

TEST_F(AdsTest, WithTheLowUnitDisabledOnlyTheMiddleRetryHappens) {
    environment->lowInterstitialUnit = false;
    // An answer with neither an ad nor an error must count as a failure too, or the retry would
    // never be set up.
    ads->SetLoadOutcome(platform::AdsDouble::Format::Interstitial,
                        platform::AdsDouble::LoadOutcome::NoAdNoError);
    LoadMiddle();
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid"));
    Advance(30.2);
    EXPECT_THAT(ads->InterstitialRequests(), ElementsAre("mid", "mid"));
}

TEST_F(AdsTest, TwoMiddleClosesWithLowReadySkipTheMiddleReload) {
    LoadMiddle();
    // Low is loaded by hand because Middle does not fail here, and a failed Middle load is what
    // would otherwise ask for it.
    AdsManager::Instance().LoadInterstitial(InterstitialUnit::Low);
    Step(2);
    auto& manager = AdsManager::Instance();
    // Two Middle shows and closes in a row (the double closes at once).
    for (int i = 0; i < 2; ++i) {
        manager.ShowInterstitial(InterstitialScene::Declare, "Declare", true);
        Step(3);
        // Only the first close is followed by the wait. After the second, the history must be
        // checked before the reload gap runs out.
        if (i == 0) {
            Advance(10.5);  // the reload gap brings Middle back
            ASSERT_TRUE(manager.IsInterstitialReady(InterstitialUnit::Middle));
        }
    }
    ASSERT_THAT(manager.CloseHistory(),
                ElementsAre(InterstitialUnit::Middle, InterstitialUnit::Middle));
    // Taken after two Middle closes in a row, so any request within the next 10.5 seconds would be
    // the reload that has to be skipped.
    std::size_t before = ads->InterstitialRequests().size();
    Advance(10.5);
    EXPECT_EQ(ads->InterstitialRequests().size(), before) << "no Middle reload";
    EXPECT_FALSE(manager.IsInterstitialReady(InterstitialUnit::Middle));
    // Middle holds no ad now, so the manager falls back to Low. That ad's close is then followed
    // by a reload of Low after the usual gap.
    manager.ShowInterstitial(InterstitialScene::Declare, "Declare", true);
    Step(3);
    EXPECT_EQ(manager.CloseHistory().back(), InterstitialUnit::Low) << "the next show takes Low";
    Advance(10.5);
    EXPECT_EQ(ads->InterstitialRequests().back(), "low");
}

TEST_F(AdsTest, AppOpenInterstitialAndTheForegroundReplay) {
    LoadMiddle();
    // Coming back to the foreground replays the loading once the splash has loaded; pausing and
    // resuming the host imitates leaving and returning.
    environment->splashLoaded = true;
    host.SetPaused(true);
    host.SetPaused(false);
    EXPECT_EQ(environment->loadingReplays, 1);
    LumoEventBus::DispatchDeferred<EventID::OnAppOpenLauncherLoaded>();
    Step(2);
    ASSERT_EQ(ads->Interstitials().size(), 1u);
    EXPECT_EQ(ads->Interstitials()[0]->Shows(), 1);
    EXPECT_EQ(Count("AdMobInterShowAd_Middle"), 1);
    // While the ad holds the full-screen count, coming back shows nothing.
    host.SetPaused(true);
    host.SetPaused(false);
    EXPECT_EQ(environment->loadingReplays, 1);
}

TEST_F(AdsTest, WorkerThreadAnswersArePostedToTheMainThread) {
    auto workerAds = std::make_shared<platform::AdsDouble>(onWorker);
    workerAds->LoadAnswers().SetTiming(platform::AnswerTiming::Worker());
    ads = workerAds;
    // Installing again puts the worker double in place of the one the fixture set up.
    Install();
    // Stays a default id, which names no thread, until the listener runs, so the loop can wait on
    // it. The listener refers to this local, so the loop has to run while it is in scope.
    std::thread::id handledOn;
    LumoEventBus::Instance().AddListener<EventID::OnInnerAdsInterstitialLoaded>(
        [&](InterstitialUnit) { handledOn = std::this_thread::get_id(); });
    AdsManager::Instance().LoadInterstitial(InterstitialUnit::Middle);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (handledOn == std::thread::id() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    EXPECT_EQ(handledOn, std::this_thread::get_id());
    EXPECT_TRUE(AdsManager::Instance().IsInterstitialReady(InterstitialUnit::Middle));
}

TEST_F(AdsTest, SharedAdUnitIdMeansOneUnitNamedByTheFirstName) {
    auto settings = DefaultSettings();
    // Both names carry one ad unit id, so a single unit object is made for them, and Middle,
    // listed first, gives it its name.
    settings.interstitialUnitIds = {{"Middle", "same"}, {"Low", "same"}};
    Install(settings);
    InterstitialAdUnit* middle = InterstitialAdUnit::GetUnit(InterstitialUnit::Middle);
    EXPECT_EQ(InterstitialAdUnit::GetUnit(InterstitialUnit::Low), middle);
    EXPECT_EQ(middle->Name(), InterstitialUnit::Middle);
    EXPECT_EQ(InterstitialAdUnit::GetUnit(InterstitialUnit::High), nullptr);
    // Loading by the second name fills the shared unit, so Middle is ready, and the request is
    // reported once under the first name.
    AdsManager::Instance().LoadInterstitial(InterstitialUnit::Low);
    Step(2);
    EXPECT_TRUE(AdsManager::Instance().IsInterstitialReady(InterstitialUnit::Middle));
    EXPECT_EQ(Count("AdMobInterRequest_Middle"), 1);
}

}  // namespace
}  // namespace quillo::test
