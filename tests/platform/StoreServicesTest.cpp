// The purchase store, the review flow, the cloud services and the install referrer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "engine/core/Host.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/CloudServices.h"
#include "platform/Files.h"
#include "platform/InstallReferrer.h"
#include "platform/Review.h"
#include "platform/SimulatedStore.h"
#include "platform/StoreSettings.h"
#include "platform/doubles/CloudServicesDouble.h"
#include "platform/doubles/InstallReferrerDouble.h"
#include "platform/doubles/PurchaseStoreDouble.h"
#include "platform/doubles/ReviewDouble.h"

namespace platform {
namespace {

using testing::Loop;

// Flattens the four listener callbacks into one text line each, so a test can compare both what
// was reported and in which order. The free-text error messages are dropped, leaving the reason
// names.
struct StoreLog {
    std::vector<std::string> lines;
    // The callbacks hold a pointer to this log, so it must stay in place for as long as a store
    // may still report to it.
    StoreListener Listener() {
        return StoreListener{
            [this](const std::vector<StoreProduct>& products) {
                lines.push_back("initialized " + std::to_string(products.size()));
            },
            [this](InitializationFailureReason reason, const std::string&) {
                lines.push_back("init failed " +
                                std::string(InitializationFailureReasonName(reason)));
            },
            [this](const std::string& id, const std::string& transaction) {
                lines.push_back("completed " + id + " " + transaction);
            },
            [this](const std::string& id, PurchaseFailureReason reason, const std::string&) {
                lines.push_back("failed " + id + " " +
                                std::string(PurchaseFailureReasonName(reason)));
            }};
    }
};

// The desktop store on a headless host: the sheet runs on the host's paused hook, so the test
// drives frames with Host::Run as the app does.
struct StoreScene {
    engine::Host host;
    MainThreadExecutor executor{host.Queue()};
    testing::TempFolder folder;
    std::filesystem::path file = folder.path / SimulatedStore::kFileName;
    StoreLog log;

    // Asks for three products, of which gift is not in the catalogue, and runs one frame so that
    // the log already holds "initialized 3" on return. Calling it again in the same scene gives a
    // new store on the same file, which is how the tests play a later run of the app.
    std::unique_ptr<SimulatedStore> Make(StoreSettings settings = {}) {
        auto store = std::make_unique<SimulatedStore>(
            host,
            std::vector<SimulatedStore::CatalogueEntry>{{"coins_1", "Coins", "USD", 0.99},
                                                        {"coins_2", "More", "USD", 4.99}},
            executor, settings, file);
        store->Initialize({{"coins_2"}, {"coins_1"}, {"gift"}}, log.Listener());
        host.Run(1);
        return store;
    }
    // Null while no sheet is showing, which tests use as the sign that a purchase was refused
    // without asking.
    engine::Node* Sheet() { return host.Root().Find(std::string(SimulatedStore::kSheetName)); }
    // A missing sheet, child or text component gives an empty string, so a wrong path shows up as
    // a failed comparison and not as a crash.
    std::string SheetText(const char* child) {
        engine::Node* node = Sheet() ? Sheet()->Find(child) : nullptr;
        auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "";
    }
    // The transaction id the last completion carried.
    std::string LastTransaction() const {
        // Takes the last word of the last line, so "completed coins_1 SIM-x" gives "SIM-x". The
        // log must not be empty, and the last line must be a completion: for a failure the last
        // word would be the reason.
        const std::string& line = log.lines.back();
        return line.substr(line.rfind(' ') + 1);
    }
};

TEST(SimulatedStore, ListsTheCatalogueAndRefusesWhatItCannotSell) {
    StoreScene scene;
    auto store = scene.Make();
    ASSERT_TRUE(store->IsInitialized());
    auto products = store->Products();
    ASSERT_EQ(products.size(), 3u);
    // Products come in the order they were requested, not in catalogue order: coins_2 was asked
    // for first. The unknown gift stays in the list, marked as not available.
    EXPECT_EQ(products[0].id, "coins_2");
    EXPECT_DOUBLE_EQ(products[0].localizedPrice, 4.99);
    EXPECT_EQ(products[1].isoCurrencyCode, "USD");
    EXPECT_FALSE(products[2].availableToPurchase);
    store->InitiatePurchase("gift");
    store->InitiatePurchase("unknown");
    // Refusals are posted like other answers, so the log still holds just the initialization line
    // until the next frame.
    EXPECT_EQ(scene.log.lines.size(), 1u) << "no answer inside the call";
    scene.host.Run(1);
    EXPECT_EQ(scene.log.lines,
              (std::vector<std::string>{"initialized 3", "failed gift ProductUnavailable",
                                        "failed unknown ProductUnavailable"}));
    EXPECT_EQ(scene.Sheet(), nullptr);

    StoreScene empty;
    // With an empty catalogue nothing requested can be sold, and initialization fails as a whole
    // instead of listing unavailable products.
    SimulatedStore none(empty.host, {}, empty.executor);
    none.Initialize({{"coins_1"}}, empty.log.Listener());
    empty.host.Run(1);
    EXPECT_FALSE(none.IsInitialized());
    EXPECT_EQ(empty.log.lines, std::vector<std::string>{"init failed NoProductsAvailable"});
}

TEST(SimulatedStore, EachSheetButtonReachesItsAnswerWhileTheAppStandsStill) {
    struct Case {
        SheetAnswer answer;
        const char* line;
    };
    const Case cases[] = {{SheetAnswer::Buy, "completed coins_1"},
                          {SheetAnswer::Cancel, "failed coins_1 UserCancelled"},
                          {SheetAnswer::Decline, "failed coins_1 PaymentDeclined"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SheetAnswerName(c.answer)));
        StoreScene scene;
        // Headless it would answer by itself; here the test taps first.
        auto store = scene.Make({SheetAnswer::Decline, 100});
        // The sheet appears and the host pauses within this call, before another frame has run.
        store->InitiatePurchase("coins_1");
        ASSERT_NE(scene.Sheet(), nullptr);
        EXPECT_TRUE(scene.host.IsPaused());
        EXPECT_EQ(scene.SheetText("Panel/TmpTitle"), "Coins");
        EXPECT_EQ(scene.SheetText("Panel/TmpPrice"), "USD 0.99");
        for (const char* button : {"Panel/Buy", "Panel/Cancel", "Panel/Decline"})
            EXPECT_NE(scene.Sheet()->Find(button), nullptr) << button;
        // The refusal of this second purchase is queued while the host is paused, so it is not
        // logged until frames run again.
        store->InitiatePurchase("coins_2");  // one sheet at a time
        // Run reports how many frames ran. It is 0 here although 30 were asked for, and since the
        // configured delay is 100 seconds the sheet is still open afterwards.
        EXPECT_EQ(scene.host.Run(30), 0) << "no frame runs under the sheet";
        EXPECT_TRUE(scene.host.IsPaused());
        EXPECT_EQ(scene.log.lines.size(), 1u);

        // The buttons carry the same names as the answers, so the path is built from the case, for
        // example "Panel/Buy".
        scene.Sheet()
            ->Find(std::string("Panel/") + std::string(SheetAnswerName(c.answer)))
            ->GetComponent<engine::Button>()
            ->onClick.Invoke();
        // The tap closes the sheet and resumes the host at once, but the purchase result still
        // travels through the queue and needs the frames below.
        EXPECT_FALSE(store->IsSheetShowing());
        EXPECT_FALSE(scene.host.IsPaused());
        scene.host.Run(2);
        ASSERT_EQ(scene.log.lines.size(), 3u);
        // The refusal of coins_2 was queued while the sheet was open, before the tap produced the
        // answer for coins_1, and the queue keeps that order.
        EXPECT_EQ(scene.log.lines[1], "failed coins_2 ExistingPurchasePending");
        // Compared by its beginning because a completion also carries a transaction id that
        // differs between purchases.
        EXPECT_TRUE(scene.log.lines[2].starts_with(c.line)) << scene.log.lines[2];
        // Only a bought product stays pending, waiting for its confirmation. A cancelled or
        // declined one leaves nothing behind.
        EXPECT_EQ(store->Pending().size(), c.answer == SheetAnswer::Buy ? 1u : 0u);
    }
}

TEST(SimulatedStore, HeadlessTheSheetGivesTheSettingsAnswerAfterItsDelay) {
    StoreScene scene;
    auto store = scene.Make({SheetAnswer::Cancel, 1});
    store->InitiatePurchase("coins_2");
    // The one second delay must outlast these 50 steps and be over within the 20 that follow,
    // although the host is paused and runs no frames. That works for a headless step between 1/70
    // and 1/50 of a second, so a change of step length breaks the test.
    scene.host.Run(50);
    EXPECT_TRUE(store->IsSheetShowing());
    scene.host.Run(20);
    EXPECT_FALSE(store->IsSheetShowing());
    EXPECT_FALSE(scene.host.IsPaused());
    scene.host.Run(2);
    EXPECT_EQ(scene.log.lines.back(), "failed coins_2 UserCancelled");
}

TEST(SimulatedStore, APurchaseIsKeptBeforeItIsReportedAndDeliveredAgainUntilConfirmed) {
    StoreScene scene;
    std::string first, second;
    {
        auto store = scene.Make({SheetAnswer::Buy, 0});
        // The first round fills the first id because it is still empty, the second round fills the
        // other. With a delay of 0 the sheet still opens and pauses the host, and the following
        // steps answer it.
        for (const char* product : {"coins_1", "coins_2"}) {
            store->InitiatePurchase(product);
            EXPECT_TRUE(scene.host.IsPaused());
            scene.host.Run(3);
            ASSERT_TRUE(scene.log.lines.back().starts_with(std::string("completed ") + product));
            (first.empty() ? first : second) = scene.LastTransaction();
        }
        EXPECT_NE(first, second);
        EXPECT_TRUE(first.starts_with("SIM-"));
        ASSERT_TRUE(std::filesystem::exists(scene.file));
        // The product was paid for but not confirmed, so buying it again is refused until
        // ConfirmPendingPurchase has been called for its transaction.
        store->InitiatePurchase("coins_1");  // still pending
        scene.host.Run(1);
        EXPECT_EQ(scene.log.lines.back(), "failed coins_1 ExistingPurchasePending");
        store->ConfirmPendingPurchase(first);
        // An id that is not pending is ignored: of the two purchases just coins_1 is gone, and
        // coins_2 remains for the next store to find.
        store->ConfirmPendingPurchase("never-sold");
        ASSERT_EQ(store->Pending().size(), 1u);
    }
    // The next run's store finds the unconfirmed one and hands it back from its worker.
    scene.log.lines.clear();
    auto again = scene.Make();
    // This loop serves as a real-time bound and nothing more. Its own queue stays empty, and the
    // condition itself runs the host's frames, which bring in what the worker read from the file.
    ASSERT_TRUE(testing::Loop{}.RunUntil([&] {
        scene.host.Run(1);
        return scene.log.lines.size() == 2;
    }));
    // The redelivery carries the transaction id of the original purchase, which lets the app
    // recognise one it has already handled.
    EXPECT_EQ(scene.log.lines,
              (std::vector<std::string>{"initialized 3", "completed coins_2 " + second}));
    again->ConfirmPendingPurchase(second);
    scene.log.lines.clear();
    auto third = scene.Make();
    // There is no event to wait for when nothing is delivered, so a fixed number of frames is
    // given before the log is compared.
    scene.host.Run(20);
    EXPECT_EQ(scene.log.lines, std::vector<std::string>{"initialized 3"});
}

TEST(SimulatedStore, ADamagedFileIsSetAsideAndNothingOfItIsDelivered) {
    // From broken syntax to a wrong top-level type, a list that is a number, and an entry whose id
    // is not a string. One bad entry is enough to reject the file.
    const char* damaged[] = {"{not json", "[]", R"({"pending": 3})",
                             R"({"pending": [{"transactionId": 5, "productId": "coins_1"}]})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        StoreScene scene;
        // Written before the store is made, so that it is what the store finds on its first read.
        ASSERT_TRUE(WriteFileAtomically(scene.file, text).has_value());
        auto store = scene.Make();
        scene.host.Run(20);
        // The damage does not stop the shop: initialization succeeds and just the pending list is
        // empty.
        EXPECT_EQ(scene.log.lines, std::vector<std::string>{"initialized 3"});
        EXPECT_TRUE(store->Pending().empty());
        EXPECT_FALSE(std::filesystem::exists(scene.file));
        std::filesystem::path aside = scene.file;
        // Appends to the file name itself, where the slash operator would have made a path below
        // it.
        aside += SimulatedStore::kDamagedSuffix;
        EXPECT_TRUE(std::filesystem::exists(aside));
    }
}

TEST(StoreSettings, AnswersAndDelaysAreReadAndBadValuesNamed) {
    auto read =
        ParseStoreSettings(R"({"headlessAnswer": "Decline", "headlessAnswerSeconds": 2.5})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->headlessAnswer, SheetAnswer::Decline);
    EXPECT_DOUBLE_EQ(read->headlessAnswerSeconds, 2.5);
    // Keys that are absent keep their defaults, so an empty object is a valid settings file.
    auto defaults = ParseStoreSettings("{}");
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->headlessAnswer, SheetAnswer::Buy);
    // Each text is paired with a piece its error message must contain, so that whoever edits the
    // settings learns which key is wrong.
    const std::pair<const char*, const char*> bad[] = {
        {"[1]", "not a JSON object"},
        {R"({"headlessAnswer": "Maybe"})", "headlessAnswer"},
        {R"({"headlessAnswer": 1})", "headlessAnswer"},
        {R"({"headlessAnswerSeconds": -1})", "headlessAnswerSeconds"},
    };
    for (const auto& [text, named] : bad) {
        auto parsed = ParseStoreSettings(text);
        ASSERT_FALSE(parsed.has_value()) << text;
        EXPECT_NE(parsed.error().message.find(named), std::string::npos) << parsed.error().message;
    }
}

TEST(PurchaseStoreDouble, StartAndPurchaseOutcomesAsSet) {
    Loop loop;
    PurchaseStoreDouble store(loop.executor, &loop.clock);
    StoreLog log;
    // Settings on the double apply to the calls that follow, which is why each one is changed
    // between calls. No frame is drained in this test, as the answers come inside the calls.
    store.SetInitializeFailure(InitializationFailureReason::PurchasingUnavailable);
    store.Initialize({{"a"}}, log.Listener());
    store.SetInitializeFailure(std::nullopt);
    store.SetProducts({{"a", true, "A", "EUR", 1.5}, {"b", false, "B", "EUR", 2}});
    store.Initialize({{"a"}, {"b"}}, log.Listener());
    store.InitiatePurchase("a");
    store.InitiatePurchase("b");
    store.SetPurchaseFailure(PurchaseFailureReason::UserCancelled);
    store.InitiatePurchase("a");
    store.SetPurchaseFailure(std::nullopt);
    // One purchase is now reported twice, and with an empty transaction id. That is why the
    // expected log ends in two equal lines with a trailing space.
    store.SetDeliverTwice(true);
    store.SetNextTransactionId("");
    store.InitiatePurchase("a");
    store.ConfirmPendingPurchase("T1");
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"init failed PurchasingUnavailable", "initialized 2",
                                        "completed a T1", "failed b ProductUnavailable",
                                        "failed a UserCancelled", "completed a ", "completed a "}));
    EXPECT_EQ(store.Initializations(), 2);
    EXPECT_EQ(store.Confirmed(), std::vector<std::string>{"T1"});
}

TEST(LoggedReview, BothStepsAnswerThroughTheExecutor) {
    Loop loop;
    LoggedReview review(loop.executor);
    bool launched = false;
    // The launch is started from within the answer to the request, as it needs the info object
    // handed over there. Both steps must pass through the queue before the flag is set.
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
    // Comparing the optional with false fails for an unset value too, so this proves that an
    // answer came and that it was an error.
    EXPECT_EQ(requestOk, false);

    review.SetRequestError(std::nullopt);
    // Timing is set per step: requests still answer at once, while the launch is counted but its
    // callback is held back.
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
        // An unset optional means no answer yet and an empty string means success, so the final
        // comparison can be met only by the failure.
        error = result ? "" : result.error().message;
    });
    loop.clock.Advance(1);
    loop.Frame();
    EXPECT_EQ(error, "offline");
    EXPECT_EQ(failing.Environments(), std::vector<std::string>{"staging"});
}

TEST(InstallReferrer, DesktopAnswersFromItsSettings) {
    Loop loop;
    // Default settings describe a platform without a referrer service. The connection still
    // answers, with a code, and reading the details after that throws.
    SettingsInstallReferrer unsupported({}, loop.executor);
    std::optional<int> code;
    unsupported.StartConnection([&](int answer) { code = answer; });
    ASSERT_TRUE(loop.RunUntil([&] { return code.has_value(); }));
    EXPECT_EQ(*code, InstallReferrerClient::FEATURE_NOT_SUPPORTED);
    EXPECT_THROW(unsupported.GetInstallReferrer(), std::runtime_error);

    SettingsInstallReferrer ok(
        {InstallReferrerClient::OK, ReferrerDetails{"utm_source=Brenvik&utm_medium=cpc", 100, 200}},
        loop.executor);
    // Cleared so that the wait below cannot end on the code left over from the first client.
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
    // The last code, 42, is none of the named ones: the double passes on what it was given, so
    // callers can be tested with codes they do not know.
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
    // Here the exception leaves StartConnection itself, so no answer code reaches the callback.
    // The flag holds until it is reset, which the silent case below depends on.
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
