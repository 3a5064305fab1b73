// The purchase store, the review flow, the cloud services and the install referrer.
#include <gtest/gtest.h>

#include "PlatformTestSupport.h"
#include "platform/CloudServices.h"
#include "platform/InstallReferrer.h"
#include "platform/Review.h"
#include "platform/SimulatedStore.h"
#include "platform/doubles/CloudServicesDouble.h"
#include "platform/doubles/InstallReferrerDouble.h"
#include "platform/doubles/PurchaseStoreDouble.h"
#include "platform/doubles/ReviewDouble.h"

namespace platform {
namespace {

using testing::Loop;

struct StoreLog {
    std::vector<std::string> lines;
    StoreListener Listener() {
        return StoreListener{
            [this](const std::vector<StoreProduct>& products) {
                lines.push_back("initialized " + std::to_string(products.size()));
            },
            [this](InitializationFailureReason reason, const std::string&) {
                lines.push_back("init failed " +
                                std::string(InitializationFailureReasonName(reason)));
            },
            [this](const std::string& id) { lines.push_back("completed " + id); },
            [this](const std::string& id, PurchaseFailureReason reason, const std::string&) {
                lines.push_back("failed " + id + " " +
                                std::string(PurchaseFailureReasonName(reason)));
            }};
    }
};

TEST(SimulatedStore, SellsCatalogueProductsAndAnswersInTheNextFrame) {
    Loop loop;
    SimulatedStore store({{"coins_1", "Coins", "USD", 0.99}, {"coins_2", "More", "USD", 4.99}},
                         loop.executor);
    StoreLog log;
    store.Initialize({{"coins_2"}, {"coins_1"}, {"gift"}}, log.Listener());
    EXPECT_TRUE(log.lines.empty());
    loop.Frame();
    ASSERT_TRUE(store.IsInitialized());
    auto products = store.Products();
    ASSERT_EQ(products.size(), 3u);
    EXPECT_EQ(products[0].id, "coins_2");
    EXPECT_DOUBLE_EQ(products[0].localizedPrice, 4.99);
    EXPECT_EQ(products[1].isoCurrencyCode, "USD");
    EXPECT_FALSE(products[2].availableToPurchase);

    store.InitiatePurchase("coins_1");
    EXPECT_EQ(log.lines.size(), 1u) << "no answer inside the call";
    store.InitiatePurchase("coins_1");  // the first is not confirmed yet
    store.InitiatePurchase("gift");
    store.InitiatePurchase("unknown");
    loop.Frame();
    store.ConfirmPendingPurchase("coins_1");
    store.InitiatePurchase("coins_1");
    loop.Frame();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"initialized 3", "completed coins_1",
                                        "failed coins_1 ExistingPurchasePending",
                                        "failed gift ProductUnavailable",
                                        "failed unknown ProductUnavailable", "completed coins_1"}));
}

TEST(SimulatedStore, NothingOnSaleFailsTheStart) {
    Loop loop;
    SimulatedStore store({}, loop.executor);
    StoreLog log;
    store.Initialize({{"coins_1"}}, log.Listener());
    loop.Frame();
    EXPECT_FALSE(store.IsInitialized());
    EXPECT_EQ(log.lines, std::vector<std::string>{"init failed NoProductsAvailable"});
}

TEST(PurchaseStoreDouble, StartAndPurchaseOutcomesAsSet) {
    Loop loop;
    PurchaseStoreDouble store(loop.executor, &loop.clock);
    StoreLog log;
    store.SetInitializeFailure(InitializationFailureReason::PurchasingUnavailable);
    store.Initialize({{"a"}}, log.Listener());
    store.SetInitializeFailure(std::nullopt);
    store.SetProducts({{"a", true, "A", "EUR", 1.5}, {"b", false, "B", "EUR", 2}});
    store.Initialize({{"a"}, {"b"}}, log.Listener());
    store.InitiatePurchase("a");
    store.InitiatePurchase("b");
    store.SetPurchaseFailure(PurchaseFailureReason::UserCancelled);
    store.InitiatePurchase("a");
    store.ConfirmPendingPurchase("a");
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "init failed PurchasingUnavailable", "initialized 2", "completed a",
                             "failed b ProductUnavailable", "failed a UserCancelled"}));
    EXPECT_EQ(store.Initializations(), 2);
    EXPECT_EQ(store.Confirmed(), std::vector<std::string>{"a"});
}

TEST(LoggedReview, BothStepsAnswerThroughTheExecutor) {
    Loop loop;
    LoggedReview review(loop.executor);
    bool launched = false;
    review.RequestReviewFlow([&](std::expected<ReviewInfo, Error> info) {
        ASSERT_TRUE(info);
        review.LaunchReviewFlow(*info, [&] { launched = true; });
    });
    EXPECT_TRUE(loop.RunUntil([&] { return launched; }));
}

TEST(ReviewDouble, RequestErrorAndALaunchThatNeverEnds) {
    Loop loop;
    ReviewDouble review(loop.executor, &loop.clock);
    review.SetRequestError(Error{"play store missing"});
    std::optional<bool> requestOk;
    review.RequestReviewFlow([&](auto info) { requestOk = info.has_value(); });
    EXPECT_EQ(requestOk, false);

    review.SetRequestError(std::nullopt);
    review.LaunchAnswers().SetTiming(AnswerTiming::Never());
    bool launched = false;
    review.RequestReviewFlow(
        [&](auto info) { review.LaunchReviewFlow(*info, [&] { launched = true; }); });
    loop.Frames(3);
    EXPECT_FALSE(launched);
    EXPECT_EQ(review.Requests(), 2);
    EXPECT_EQ(review.Launches(), 1);
}

TEST(CloudServices, DesktopStartsAndTheDoubleCanFail) {
    Loop loop;
    DesktopCloudServices desktop(loop.executor);
    std::optional<bool> ok;
    desktop.Initialize("production",
                       [&](std::expected<void, Error> result) { ok = result.has_value(); });
    ASSERT_TRUE(loop.RunUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);

    CloudServicesDouble failing(loop.executor, &loop.clock);
    failing.SetFailure(Error{"offline"});
    failing.Answers().SetTiming(AnswerTiming::After(1));
    std::optional<std::string> error;
    failing.Initialize("staging", [&](std::expected<void, Error> result) {
        error = result ? "" : result.error().message;
    });
    loop.clock.Advance(1);
    loop.Frame();
    EXPECT_EQ(error, "offline");
    EXPECT_EQ(failing.Environments(), std::vector<std::string>{"staging"});
}

TEST(InstallReferrer, DesktopAnswersFromItsSettings) {
    Loop loop;
    SettingsInstallReferrer unsupported({}, loop.executor);
    std::optional<int> code;
    unsupported.StartConnection([&](int answer) { code = answer; });
    ASSERT_TRUE(loop.RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, InstallReferrerClient::FEATURE_NOT_SUPPORTED);
    EXPECT_THROW(unsupported.GetInstallReferrer(), std::runtime_error);

    SettingsInstallReferrer ok(
        {InstallReferrerClient::OK, ReferrerDetails{"utm_source=Brenvik&utm_medium=cpc", 100, 200}},
        loop.executor);
    code.reset();
    ok.StartConnection([&](int answer) { code = answer; });
    ASSERT_TRUE(loop.RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, InstallReferrerClient::OK);
    auto details = ok.GetInstallReferrer();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->installReferrer, "utm_source=Brenvik&utm_medium=cpc");
    EXPECT_EQ(details->installBeginTimestampSeconds, 200);

    const auto& names = InstallReferrerClient::ResponseCodes();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[0].first, "OK");
    EXPECT_EQ(names[0].second, InstallReferrerClient::OK);
}

TEST(InstallReferrerDouble, EveryCodeThrowsOrSilence) {
    Loop loop;
    InstallReferrerDouble client(loop.executor, &loop.clock);
    for (int code :
         {InstallReferrerClient::SERVICE_DISCONNECTED, InstallReferrerClient::OK,
          InstallReferrerClient::SERVICE_UNAVAILABLE, InstallReferrerClient::FEATURE_NOT_SUPPORTED,
          InstallReferrerClient::DEVELOPER_ERROR, 42}) {
        client.SetResponseCode(code);
        std::optional<int> answer;
        client.StartConnection([&](int got) { answer = got; });
        EXPECT_EQ(answer, code);
    }
    client.SetThrowOnGetReferrer(true);
    EXPECT_THROW(client.GetInstallReferrer(), std::runtime_error);
    client.SetThrowOnStart(true);
    EXPECT_THROW(client.StartConnection([](int) {}), std::runtime_error);
    client.SetThrowOnStart(false);
    client.Answers().SetTiming(AnswerTiming::Never());
    bool answered = false;
    client.StartConnection([&](int) { answered = true; });
    loop.Frames(2);
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace platform
