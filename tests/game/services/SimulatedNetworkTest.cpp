// The desktop's simulated ad network and consent form, driven through the game's placements on
// the headless host.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "AdsTestSupport.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "platform/SimulatedAds.h"
#include "platform/SimulatedConsent.h"

namespace quillo::test {
namespace {

// Counts the game's frames and remembers the first delta after a pause.
class FrameProbe final : public engine::Component {
public:
    int updates = 0;
    float lastUnscaledDelta = 0;

protected:
    void Update() override {
        // A paused host does not update the game's components, so this number standing still is
        // how a test sees the pause.
        ++updates;
        lastUnscaledDelta = GetHost().GetTime().UnscaledDeltaTime();
    }
};

class RunInUpdate final : public engine::Component {
public:
    std::function<void()> action;

protected:
    void Update() override {
        // The action is taken out of the member before it is called, so it runs at most once.
        if (action) std::exchange(action, nullptr)();
        Destroy();
    }
};

class SimulatedNetworkTest : public AdsTest {
protected:
    SimulatedNetworkTest() {
        platform::AdsSimulationSettings settings;
        // A rate of 1 fills every load, which keeps the tests free of chance. The times below are
        // simulated seconds, passed by running frames of 1/60 s.
        settings.fillRate = 1;
        settings.initSeconds = 0.2;
        settings.loadSeconds = 1.5;
        settings.showSeconds = 5;
        network = std::make_shared<platform::SimulatedAds>(host, executor, settings);
        // The simulated network replaces the ads double of the base fixture. It has to be
        // installed before the controller is initialised, so that the initialisation reaches this
        // network.
        AdsServices::Install(
            AdsServices{network, consent, analytics, preferences, DefaultSettings(), environment});
        probe = host.Root().AddChild("Game")->AddComponent<FrameProbe>();
        consent->SetCanRequestAds(true);
        keepAlive->AddComponent<AdsSdkController>()->Initialize([this] { ++initialized; });
        // 30 frames are 0.5 s, enough for the 0.2 s of initialisation to finish before a test body
        // starts.
        host.Run(30);
    }
    // Runs before the base fixture's destructor, so the network is let go while the host and
    // executor it was built on still exist. The services are cleared first because they share
    // ownership of it.
    ~SimulatedNetworkTest() override {
        AdsManager::Instance().Reset();
        AdsServices::Install({});
        network.reset();
    }

    void InUpdate(std::function<void()> action) {
        host.Root().AddComponent<RunInUpdate>()->action = std::move(action);
    }
    // Looks the overlay up anew on each call and gives null while no full screen ad is showing, so
    // a test must not keep the pointer past the close.
    engine::Node* Overlay() {
        return host.Root().Find(std::string(platform::SimulatedAds::kOverlayName));
    }

    std::shared_ptr<platform::SimulatedAds> network;
    // Not owned: the component belongs to the "Game" node in the host's tree.
    FrameProbe* probe = nullptr;
    int initialized = 0;
};

TEST_F(SimulatedNetworkTest, FullScreenAdsPauseTheGameAndCallBackOnceAfterTheyClose) {
    ASSERT_TRUE(AdsSdkController::IsInitialized());
    EXPECT_EQ(initialized, 1);
    InterstitialAdBehaviour::LoadInterstitialAd();
    RewardAdBehaviour::LoadRewardedAd();
    // 120 frames are 2 s, more than the 1.5 s a load takes, so both ads are ready.
    host.Run(120);
    ASSERT_TRUE(AdsManager::Instance().IsInterstitialShowable());
    ASSERT_TRUE(RewardAdBehaviour::IsRewardAdReady());

    int closedCalls = 0;
    InUpdate([&] {
        interstitials->ShowInterstitialAd(
            InterstitialScene::EntranceStart,
            [&](InterstitialScene scene, const std::string& tag) {
                ++closedCalls;
                EXPECT_EQ(scene, InterstitialScene::EntranceStart);
                EXPECT_EQ(tag, "EntranceStart");
            },
            "EntranceStart");
    });
    host.Run(2);
    ASSERT_TRUE(host.IsPaused());
    ASSERT_NE(Overlay(), nullptr);
    auto* title = Overlay()->Find("TmpTitle")->GetComponent<engine::Text>();
    EXPECT_EQ(title->GetText(), "Advertisement");
    // Taken when the pause has already begun, so any later difference is time the game gained
    // during or after the ad.
    double gameTime = host.GetTime().ScaledTime();
    int updates = probe->updates;
    host.Run(180);
    EXPECT_TRUE(host.IsPaused());
    EXPECT_EQ(host.GetTime().ScaledTime(), gameTime) << "the game's time stands still";
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(closedCalls, 0);
    // 180 frames are 3 s of the ad's 5, which leaves 2 on the countdown.
    EXPECT_EQ(Overlay()->Find("TmpCountdown")->GetComponent<engine::Text>()->GetText(), "2");

    host.Run(130);
    EXPECT_FALSE(host.IsPaused());
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(closedCalls, 1);
    // 180 + 130 = 310 frames, ten more than the 300 of a 5 s ad. The game may gain those ten
    // frames of 1/60 s and one first delta of at most 0.15 s. Without the cap the whole pause
    // would arrive as one delta.
    EXPECT_LE(host.GetTime().ScaledTime() - gameTime, 0.15 + 10.0 / 60 + 1e-6)
        << "resumed with a capped delta";
    // Ten more seconds give any late timer or repeated close the time to show itself as a second
    // call.
    host.Run(600);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(AdsManager::Instance().FullScreenCount(), 0);
    EXPECT_EQ(AdsManager::Instance().BannerBanCount(), 0);

    int earned = 0, closed = 0, unavailable = 0;
    InUpdate([&] {
        rewarded->ShowRewardAd(
            RewardedScene::GameResult, [&] { ++earned; }, [&] { ++unavailable; },
            [&] { ++closed; });
    });
    host.Run(2);
    ASSERT_TRUE(host.IsPaused());
    // 310 frames again: the 5 s of the video and ten more for the close and the earned event to
    // arrive.
    host.Run(60 * 5 + 10);
    EXPECT_FALSE(host.IsPaused());
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    host.Run(120);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(unavailable, 0);
    EXPECT_GT(Count("Ad_Impression_Revenue"), 0);
}

TEST_F(SimulatedNetworkTest, TheBannerIsAStripAtTheBottomOfTheScreen) {
    banner->ShowBanner();
    host.Run(120);
    engine::Node* strip =
        host.Root().Find(std::string(platform::SimulatedAds::kBannerName) + "/Strip");
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->ActiveInHierarchy());
    // The upper anchor sits on the bottom edge of the screen, so the height of the strip comes
    // from sizeDelta alone.
    EXPECT_EQ(strip->Rect().anchorMax.y, 0);
    EXPECT_FLOAT_EQ(strip->Rect().sizeDelta.y, 90) << "an eighth of 720 pixels";
    EXPECT_FLOAT_EQ(AdsManager::BannerHeight, 100);
    AdsManager::Instance().HideBanner();
    // Hiding takes effect inside the call, as no frame runs in between.
    EXPECT_FALSE(strip->ActiveInHierarchy());
}

TEST_F(SimulatedNetworkTest, WithoutFillEveryLoadFailsAndIsRetried) {
    platform::AdsSimulationSettings settings;
    settings.fillRate = 0;
    settings.loadSeconds = 0.5;
    network = std::make_shared<platform::SimulatedAds>(host, executor, settings);
    // The controller initialised the fixture's first network and not this one, so the main thread
    // setting is made by hand.
    network->SetRaiseAdEventsOnMainThread(true);
    AdsServices::Install(
        AdsServices{network, consent, analytics, preferences, DefaultSettings(), environment});
    environment->lowInterstitialUnit = false;
    InterstitialAdBehaviour::LoadInterstitialAd();
    host.Run(60);
    EXPECT_EQ(Count("AdMobInterLoadFailed_Middle"), 1);
    // The first failure falls in the 60 frames above, as a load takes 0.5 s. Another 31 s leave
    // room for one retry and its answer, so the count reaches 2 and no more.
    host.Run(60 * 31);
    EXPECT_EQ(Count("AdMobInterLoadFailed_Middle"), 2);
}

TEST(SimulatedAds, TheOverlayIsDrawnOverTheFrozenGameAndEventsMayComeFromAWorker) {
    engine::Host host;
    engine::SoftwareRenderer screen(360, 800, 1);
    engine::UiSystem ui(host, screen);
    // The game: a green screen.
    engine::Node* game = host.Root().AddChild("Game");
    auto* canvas = game->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    game->AddComponent<engine::CanvasScaler>();
    engine::Node* felt = game->AddChild("Felt");
    felt->Rect().anchorMin = {0, 0};
    felt->Rect().anchorMax = {1, 1};
    felt->Rect().sizeDelta = {0, 0};
    // A green of 0.6 is 0.6 * 255 = 153 in the frame buffer, the value the pixel checks below look
    // for.
    felt->AddComponent<engine::Image>()->color = {0, 0.6f, 0.2f, 1};

    platform::MainThreadExecutor executor{host.Queue()};
    platform::AdsSimulationSettings settings;
    settings.fillRate = 1;
    settings.loadSeconds = 0.5;
    settings.showSeconds = 2;
    platform::SimulatedAds network(host, executor, settings);
    // The answer comes on the network's worker while this thread waits for it.
    std::mutex answerMutex;
    std::shared_ptr<platform::InterstitialAd> answer;
    // The network was not told to raise events on the main thread, so this runs on its worker. The
    // mutex guards answer against the loop below that polls it.
    network.LoadInterstitial("sim", {}, [&](auto loaded, auto) {
        std::lock_guard lock(answerMutex);
        answer = loaded;
    });
    // Returns a copy made under the lock, so the caller holds its own reference and never reads
    // answer unguarded.
    const auto answered = [&] {
        std::lock_guard lock(answerMutex);
        return answer;
    };
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Frames move the simulated load time on, and the sleep gives the worker real time to answer.
    // The bound of 20 s makes a missing answer fail the test instead of hanging it.
    while (!answered() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.Run(1);
    }
    const std::shared_ptr<platform::InterstitialAd> ad = answered();
    ASSERT_TRUE(ad) << "answered from a worker thread";
    std::atomic<int> closed = 0;
    std::atomic<bool> closedOnWorker = false;
    std::thread::id main = std::this_thread::get_id();
    platform::FullScreenAdEvents events;
    events.closed = [&] {
        // Written before closed is raised, so once the main thread sees closed != 0 this flag
        // already holds its final value.
        closedOnWorker = std::this_thread::get_id() != main;
        ++closed;
    };
    ad->SetEvents(std::move(events));
    host.Run(1);
    EXPECT_EQ(screen.GetPixel(180, 400).g, 153) << "the game shows";
    ad->Show();
    EXPECT_TRUE(host.IsPaused());
    EXPECT_FALSE(ad->CanShowAd()) << "an ad is shown once";
    // The overlay only reaches the pixels when a frame is drawn, so one has to run between Show
    // and the check.
    host.Run(1);
    engine::Color32 middle = screen.GetPixel(180, 400);
    EXPECT_LT(middle.g, 40) << "the overlay covers the game";
    EXPECT_TRUE(network.IsShowingFullScreen());
    host.Run(130);
    EXPECT_FALSE(host.IsPaused());
    giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Only sleeps and runs no frames: the event has to arrive from the worker without help from
    // the main loop.
    while (closed == 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(closedOnWorker);
    host.Run(1);
    EXPECT_EQ(screen.GetPixel(180, 400).g, 153) << "the overlay is gone";
}

TEST(SimulatedConsent, HeadlessFormAcceptsByItselfAndTheChoiceIsKept) {
    engine::Host host;
    platform::MainThreadExecutor executor{host.Queue()};
    AdsTempFolder folder;
    auto file = folder.path / platform::SimulatedConsent::kFileName;
    platform::ConsentSimulationSettings settings;
    settings.formRequired = true;
    settings.updateSeconds = 0.1;
    settings.formSeconds = 1;
    {
        // The inner scope ends this object before the second one is built from the same path, so
        // the choice can only pass between them through the file.
        platform::SimulatedConsent consent(host, executor, settings, file);
        EXPECT_FALSE(consent.CanRequestAds());
        std::atomic<bool> updated = false;
        bool dismissed = false;
        consent.Update({}, [&](std::optional<platform::FormError> error) {
            EXPECT_FALSE(error.has_value());
            updated = true;
        });
        // The answer comes from a real worker thread once the update time has passed.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!updated && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            host.Step(1.0 / 60);
        }
        ASSERT_TRUE(updated);
        // The update alone does not permit ads while a form is required; only the finished form
        // does.
        EXPECT_FALSE(consent.CanRequestAds());
        consent.LoadAndShowConsentFormIfRequired(
            [&](std::optional<platform::FormError>) { dismissed = true; });
        host.Step(1.0 / 60);
        EXPECT_TRUE(consent.IsFormShowing());
        EXPECT_NE(host.Root().Find(std::string(platform::SimulatedConsent::kFormName)), nullptr);
        // 90 frames are 1.5 s, longer than the 1 s after which the form accepts by itself.
        for (int i = 0; i < 90; ++i) host.Step(1.0 / 60);
        EXPECT_TRUE(dismissed);
        EXPECT_TRUE(consent.CanRequestAds());
        EXPECT_FALSE(consent.IsFormShowing());
    }
    platform::SimulatedConsent again(host, executor, settings, file);
    EXPECT_TRUE(again.CanRequestAds()) << "a returning player is not asked again";
}

}  // namespace
}  // namespace quillo::test
