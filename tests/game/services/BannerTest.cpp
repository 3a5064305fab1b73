// The banner placement, the banner unit and the banner part of the ads manager.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

namespace quillo::test {
namespace {

// Drives one banner both through its placement and straight through the ads manager, and reads the
// result from the fake banner that the ads double made. Each test arranges the environment or the
// double's answers, asks for a show, load or refresh or sends an event, and steps the host where
// deferred events or delayed answers must be handled. The view is fetched with a checked index, so
// it can be used only once a banner exists. Placement and manager act on the same banner, which is
// why a test may hide it through one and refresh it through the other.
class BannerTest : public AdsTest {
protected:
    platform::AdsDouble::FakeBanner& View() { return *ads->Banners().at(0); }
};

TEST_F(BannerTest, ShowBeforeTheLoadLoadsAndShowsOnceLoaded) {
    auto shownHidden = Listen<EventID::OnBannerAdShownHidden>();
    // A load that takes one second leaves a gap in which the banner is requested but not loaded;
    // the two steps stay inside it and Advance(1.2) passes it.
    ads->BannerAnswers().SetTiming(platform::AnswerTiming::After(1));
    banner->ShowBanner();
    Step(2);
    ASSERT_EQ(ads->Banners().size(), 1u);
    EXPECT_EQ(View().Loads(), 1);
    EXPECT_FALSE(View().Showing()) << "kept hidden until loaded";
    Advance(1.2);
    EXPECT_TRUE(View().Showing());
    EXPECT_EQ(View().Position(), platform::AdPosition::Bottom);
    EXPECT_TRUE(AdsManager::Instance().IsBannerShowing(BannerUnit::Default));
    Step(2);
    EXPECT_GE(*shownHidden, 1);
}

TEST_F(BannerTest, BuyingTheAdRemovalItemHidesTheBannerAndLaterShowsDoNothing) {
    banner->ShowBanner();
    Step(6);
    ASSERT_TRUE(View().Showing());
    // Ownership is set before the event goes out, so it already holds when the deferred event is
    // handled and when the direct show is asked for below.
    environment->ownsAdRemoval = true;
    LumoEventBus::DispatchDeferred<EventID::OnInAppPurchaseSucceed>(std::string("noads"));
    Step(2);
    EXPECT_FALSE(View().Showing());
    AdsManager::Instance().ShowBanner(BannerUnit::Default, platform::AdPosition::Bottom);
    EXPECT_FALSE(View().Showing());
}

TEST_F(BannerTest, AFullScreenAdHidesTheBannerWhileItIsOnScreen) {
    ads->CloseAnswers().SetTiming(platform::AnswerTiming::After(1));
    banner->ShowBanner();
    LoadMiddle();
    Step(6);
    ASSERT_TRUE(View().Showing());
    AdsManager::Instance().ShowInterstitial(InterstitialScene::LobbyBack, "LobbyBack", false);
    EXPECT_TRUE(AdsManager::Instance().IsBannerBanned());
    EXPECT_FALSE(View().Showing()) << "the ban is heard at once";
    AdsManager::Instance().ShowBanner(BannerUnit::Default, platform::AdPosition::Bottom);
    EXPECT_FALSE(View().Showing());
    Advance(1.2);
    EXPECT_FALSE(AdsManager::Instance().IsBannerBanned());
    EXPECT_TRUE(View().Showing()) << "shown again once the ad is released";
}

TEST_F(BannerTest, NoBannerDuringTheFirstOpenGraceOrWhileLocked) {
    environment->firstOpenAdGap = 60;
    environment->firstOpenAt = host.GetClock().Now();
    banner->ShowBanner();
    Step(6);
    EXPECT_FALSE(View().Showing());
    // Moving the first open back makes at least 61 seconds count as passed against a gap of 60,
    // without advancing the clock.
    environment->firstOpenAt -= 61;
    banner->Refresh();
    EXPECT_TRUE(View().Showing());

    environment->bannerUnlocked = false;
    // The hide is needed first: losing the unlock does not take down a banner already shown, so a
    // refresh alone would prove nothing about a new show.
    AdsManager::Instance().HideBanner();
    banner->Refresh();
    EXPECT_FALSE(View().Showing());
}

TEST_F(BannerTest, BannerHeightInDesignUnitsIsAtLeast100) {
    struct Case {
        float height, width, expected;
    } cases[] = {{90, 720, 100}, {150, 720, 150}, {100, 360, 200}, {50, 0, 100}};
    // The expected values fit height * 720 / width with a floor of 100: 100 x 360 gives 200, while
    // 90 x 720 gives 90 and is raised to 100. A width of 0 gives the floor as well.
    for (const Case& c : cases) {
        // The height is static and outlives a case, so it is zeroed to make sure the value comes
        // from this event.
        AdsManager::BannerHeight = 0;
        LumoEventBus::DispatchDeferred<EventID::OnInnerAdsBannerLoaded>(BannerUnit::Default,
                                                                        c.height, c.width);
        Step();
        EXPECT_FLOAT_EQ(AdsManager::BannerHeight, c.expected) << c.height << " x " << c.width;
    }
}

TEST_F(BannerTest, AFailedLoadIsRetriedEvery30Seconds) {
    ads->SetLoadOutcome(platform::AdsDouble::Format::Banner,
                        platform::AdsDouble::LoadOutcome::Error);
    AdsManager::Instance().LoadBanner(BannerUnit::Default);
    Step(3);
    EXPECT_EQ(View().Loads(), 1);
    // Stops just short of the 30 second retry; the next second crosses it, and the failure of that
    // load starts another wait.
    Advance(29.5);
    EXPECT_EQ(View().Loads(), 1);
    Advance(1);
    EXPECT_EQ(View().Loads(), 2);
    Advance(30.5);
    EXPECT_EQ(View().Loads(), 3);
}

TEST_F(BannerTest, ShowRequestsOnlyRiseAndAShownBannerStaysWhenTheUnlockGoes) {
    banner->ShowBanner();
    banner->ShowBanner();
    Step(6);
    EXPECT_EQ(banner->ShowRequests(), 2);
    ASSERT_TRUE(View().Showing());
    environment->bannerUnlocked = false;
    environment->bannerSupport = false;
    LumoEventBus::DispatchDeferred<EventID::OnAdStrategyChanged>();
    Step(2);
    EXPECT_TRUE(View().Showing());
}

}  // namespace
}  // namespace quillo::test
