// Consent gathering and the start of the advertising service.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsTestSupport.h"
#include "game/services/AdsConsentController.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the consent flow and the start of the ads service against doubles, with the controller
// added to the keep-alive node. Initialize leads to a consent update, then to a form if one is
// required, then to the ads start; when consent was given earlier, a start is tried before the
// update as well. The tests count starts and completion callbacks to show that these two routes
// end in one finished start. Whether the service is initialized is static state, so a test that
// initializes twice must reset it in between.
class ConsentTest : public AdsTest {
protected:
    ConsentTest() { controller = keepAlive->AddComponent<AdsSdkController>(); }

    void Initialize() {
        controller->Initialize([this] { ++initialized; });
    }

    AdsSdkController* controller = nullptr;
    int initialized = 0;
};

TEST_F(ConsentTest, ControllerBringsItsConsentHalfAndAsksForMainThreadEvents) {
    EXPECT_NE(keepAlive->GetComponent<AdsConsentController>(), nullptr);
    Initialize();
    EXPECT_TRUE(ads->RaisesEventsOnMainThread());
    EXPECT_TRUE(ads->PausesAppOnFullScreenAd());
    ASSERT_TRUE(ads->Configuration().has_value());
}

TEST_F(ConsentTest, ConsentAlreadyGivenStartsAtOnceAndTheLaterCompletionDoesNothingMore) {
    consent->SetCanRequestAds(true);
    ads->InitAnswers().SetTiming(platform::AnswerTiming::After(1));
    Initialize();
    EXPECT_EQ(ads->Initializations(), 1) << "started before the consent update";
    EXPECT_EQ(consent->Updates(), 1);
    // Enough updates for the consent completion to arrive while the one second start is still
    // running; the count of 1 further down shows that it did not begin a second start.
    Step(3);
    EXPECT_FALSE(AdsSdkController::IsInitialized()) << "running, not done";
    Advance(1.2);
    EXPECT_TRUE(AdsSdkController::IsInitialized());
    EXPECT_EQ(ads->Initializations(), 1);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(consent->FormRequests(), 0);
}

TEST_F(ConsentTest, RequiredFormIsShownAndTheStartWaitsForItsDismissal) {
    consent->SetFormRequired(true);
    // The form stays open for two seconds, so the checks after three steps see it on screen with
    // no start made, and Advance(2.2) passes the dismissal.
    consent->FormAnswers().SetTiming(platform::AnswerTiming::After(2));
    Initialize();
    Step(3);
    EXPECT_EQ(consent->FormsShown(), 1);
    EXPECT_EQ(ads->Initializations(), 0);
    Advance(2.2);
    EXPECT_TRUE(consent->CanRequestAds());
    EXPECT_EQ(ads->Initializations(), 1);
    EXPECT_TRUE(AdsSdkController::IsInitialized());
    EXPECT_EQ(initialized, 1);
}

TEST_F(ConsentTest, ConsentErrorsStillStartTheService) {
    struct Case {
        const char* name;
        std::optional<platform::FormError> updateError;
        std::optional<platform::FormError> formError;
    } cases[] = {
        {"update error", platform::FormError{2, "offline"}, std::nullopt},
        {"form error", std::nullopt, platform::FormError{5, "form unavailable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left the service initialized, which would let the check below pass
        // without any new start.
        AdsSdkController::ResetStatus();
        initialized = 0;
        consent->SetUpdateError(c.updateError);
        // The form is required in both cases, so the second one gets as far as the form error; in
        // the first the update has already failed.
        consent->SetFormRequired(true);
        consent->SetFormError(c.formError);
        Initialize();
        Step(5);
        EXPECT_TRUE(AdsSdkController::IsInitialized());
        EXPECT_EQ(initialized, 1);
        // The start does not depend on consent having been obtained: after an error the service
        // runs although ads may still not be requested.
        EXPECT_FALSE(consent->CanRequestAds());
    }
}

TEST_F(ConsentTest, StartWithoutAStatusLeavesTheServiceUnstartedForALaterTry) {
    consent->SetCanRequestAds(true);
    // A start answered without a status counts as failed: it neither marks the service initialized
    // nor runs the callback, and it leaves the way open for another try.
    ads->SetInitStatus(std::nullopt);
    Initialize();
    Step(4);
    EXPECT_FALSE(AdsSdkController::IsInitialized());
    EXPECT_EQ(initialized, 0);
    EXPECT_EQ(ads->Initializations(), 2) << "the consent completion tried again";
    ads->SetInitStatus(platform::InitializationStatus{});
    // Starts the service directly, with no new consent round; the count of 1 afterwards shows that
    // the callbacks of the two failed tries are not run late.
    controller->StartSdk([this] { ++initialized; });
    Step(2);
    EXPECT_TRUE(AdsSdkController::IsInitialized());
    EXPECT_EQ(initialized, 1);
}

TEST_F(ConsentTest, TestDevicesAndTheDebugRegionOnlyInDebugBuilds) {
    Initialize();
    Step(3);
    EXPECT_THAT(ads->Configuration()->testDeviceIds, IsEmpty());
    ASSERT_TRUE(consent->LastParameters().has_value());
    EXPECT_FALSE(consent->LastParameters()->tagForUnderAgeOfConsent);
    EXPECT_FALSE(consent->LastParameters()->debugSettings.has_value());

    environment->debugBuild = true;
    // The first half has already finished a start, so the status is reset to let the whole flow
    // run again under the debug setting.
    AdsSdkController::ResetStatus();
    Initialize();
    Step(3);
    EXPECT_THAT(ads->Configuration()->testDeviceIds, ElementsAre("SIMULATOR", "TESTDEVICE1"));
    ASSERT_TRUE(consent->LastParameters()->debugSettings.has_value());
    EXPECT_EQ(consent->LastParameters()->debugSettings->geography, platform::DebugGeography::EEA);
    EXPECT_THAT(consent->LastParameters()->debugSettings->testDeviceHashedIds,
                ElementsAre("SIMULATOR", "TESTDEVICE1"));
}

TEST_F(ConsentTest, AnswersFromWorkerThreadsReachTheMainThreadFirst) {
    auto workerConsent = std::make_shared<platform::ConsentDouble>(onWorker);
    workerConsent->UpdateAnswers().SetTiming(platform::AnswerTiming::Worker());
    auto workerAds = std::make_shared<platform::AdsDouble>(onWorker);
    workerAds->InitAnswers().SetTiming(platform::AnswerTiming::Worker());
    consent = workerConsent;
    ads = workerAds;
    // The doubles have to be installed again after the swap, because assigning the fixture's
    // pointers does not by itself replace the services already handed out.
    Install();
    std::thread::id ranOn;
    controller->Initialize([&] { ranOn = std::this_thread::get_id(); });
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A default thread id belongs to no thread, so it doubles as the mark for a callback that has
    // not run. The limit is real time, since worker answers do not follow the host's clock.
    while (ranOn == std::thread::id() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Step();
    }
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(AdsSdkController::IsInitialized());
}

}  // namespace
}  // namespace quillo::test
