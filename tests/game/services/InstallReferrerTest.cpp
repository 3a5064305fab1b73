// The install-referrer request and the attribution event of the source map.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "ServicesTestSupport.h"
#include "game/services/PlayInstallReferrer.h"
#include "game/services/UtmSourceReporter.h"
#include "platform/doubles/InstallReferrerDouble.h"

namespace quillo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Client = platform::InstallReferrerClient;

// Follows an install-referrer answer from the store client, through the request, to the analytics
// event picked by the source map. One group of tests sets the double's response code, details and
// exceptions and checks the details or error handed to the callback. Another feeds details
// straight to the reporter, so that map parsing and matching are tested without a client, and one
// test joins both halves through Report. The reporter is a singleton that keeps its map, so it is
// reset around each test and between the map cases.
class InstallReferrerTest : public ServicesTest {
protected:
    InstallReferrerTest() {
        UtmSourceReporter::ResetInstance();
        InstallClient(referrer);
    }
    ~InstallReferrerTest() override { UtmSourceReporter::ResetInstance(); }

    // Builds a new set of services holding just this client and installs it; a null client stands
    // for a device without one.
    void InstallClient(std::shared_ptr<Client> client) {
        LaunchServices services;
        services.installReferrer = std::move(client);
        LaunchServices::Install(std::move(services));
    }

    // Every answer the request gives, with the thread it came on.
    std::vector<InstallReferrerDetails> Request() {
        answers.clear();
        // The callback writes to the fixture's member, not to a local, so an answer that arrives
        // after Request has returned still lands in a living vector. Collecting all answers also
        // lets a test notice a second one.
        PlayInstallReferrer::GetInstallReferrerInfo([this](const InstallReferrerDetails& details) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            answers.push_back(details);
        });
        Step(3);
        return answers;
    }

    std::thread::id mainThread = std::this_thread::get_id();
    std::vector<InstallReferrerDetails> answers;
    // The double also gets a pointer to the host's clock, so the host has to outlive it.
    std::shared_ptr<platform::InstallReferrerDouble> referrer =
        std::make_shared<platform::InstallReferrerDouble>(executor, &host.GetClock());
};

TEST_F(InstallReferrerTest, EveryResponseCodeEndsInOneAnswerOrNone) {
    const platform::ReferrerDetails stored{"utm_source=brenvik&utm_medium=cpc", 1700000000,
                                           1700000100};
    constexpr std::nullopt_t none = std::nullopt;
    struct Case {
        const char* name;
        int code;
        std::optional<platform::ReferrerDetails> details;
        bool throwOnStart;
        bool throwOnGet;
        // False means that the callback never runs: OK without details gives neither details nor
        // an error.
        bool answers;
        // None with an answer: the details.
        std::optional<int> errorCode;
        // Set only where something was thrown or the code is unknown. A failure code the client
        // lists comes back as the bare code.
        std::optional<std::string> exception;
    } cases[] = {
        {"OK with details", Client::OK, stored, false, false, true, none, none},
        {"OK without details", Client::OK, none, false, false, false, none, none},
        {"feature not supported", Client::FEATURE_NOT_SUPPORTED, stored, false, false, true,
         Client::FEATURE_NOT_SUPPORTED, none},
        {"service unavailable", Client::SERVICE_UNAVAILABLE, stored, false, false, true,
         Client::SERVICE_UNAVAILABLE, none},
        {"developer error", Client::DEVELOPER_ERROR, stored, false, false, true,
         Client::DEVELOPER_ERROR, none},
        {"service disconnected", Client::SERVICE_DISCONNECTED, stored, false, false, true,
         Client::SERVICE_DISCONNECTED, none},
        {"a code the client does not list", 42, stored, false, false, true, 42,
         "Unexpected response code arrived"},
        {"the connection cannot start", Client::OK, stored, true, false, true, 0,
         "install referrer: cannot bind the service"},
        {"reading the details throws", Client::OK, stored, false, true, true, Client::OK,
         "install referrer: remote exception"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One double serves all cases, so every setting is written each time; otherwise a throw
        // flag from one case would carry over to the next.
        referrer->SetResponseCode(c.code);
        referrer->SetDetails(c.details);
        referrer->SetThrowOnStart(c.throwOnStart);
        referrer->SetThrowOnGetReferrer(c.throwOnGet);
        auto got = Request();
        if (!c.answers) {
            EXPECT_THAT(got, IsEmpty());
            continue;
        }
        ASSERT_EQ(got.size(), 1u);
        // Success is told by the missing error, not by the code: when reading the details throws,
        // the error still carries the OK code, and a failed start carries 0.
        if (!c.errorCode) {
            EXPECT_FALSE(got[0].error.has_value());
            EXPECT_EQ(got[0].referrer, stored.installReferrer);
            EXPECT_EQ(got[0].referrerClickTimestampSeconds, 1700000000);
            EXPECT_EQ(got[0].installBeginTimestampSeconds, 1700000100);
            continue;
        }
        ASSERT_TRUE(got[0].error.has_value());
        // A failed answer must not carry a referrer, even though the double had details stored in
        // most of the failing cases.
        EXPECT_FALSE(got[0].referrer.has_value());
        EXPECT_EQ(got[0].error->responseCode, *c.errorCode);
        EXPECT_EQ(got[0].error->exception, c.exception);
    }
}

TEST_F(InstallReferrerTest, NoClientOrNoAnswerNeverCallsBack) {
    referrer->Answers().SetTiming(platform::AnswerTiming::Never());
    EXPECT_THAT(Request(), IsEmpty());
    // One connection proves that the request did reach the client, so the silence comes from the
    // client and not from a request that was never made.
    EXPECT_EQ(referrer->Connections(), 1);
    InstallClient(nullptr);
    EXPECT_THAT(Request(), IsEmpty());
}

TEST_F(InstallReferrerTest, SetUpAnsweredOnTheClientsThreadIsHandledOnTheMainThread) {
    platform::InlineExecutor onWorker;
    auto workerClient = std::make_shared<platform::InstallReferrerDouble>(onWorker);
    // Makes the double answer from a thread of its own, so the callback's thread check only passes
    // if the answer is moved to the main thread.
    workerClient->Answers().SetTiming(platform::AnswerTiming::Worker());
    workerClient->SetDetails(platform::ReferrerDetails{"utm_source=x", 1, 2});
    InstallClient(workerClient);
    answers.clear();
    PlayInstallReferrer::GetInstallReferrerInfo([this](const InstallReferrerDetails& details) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        answers.push_back(details);
    });
    // Worker answers arrive at no fixed step, so this polls until one is in; the three steps of
    // Request could be too few.
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(workerClient->ReferrerReads(), 1);
    EXPECT_EQ(answers[0].referrer, "utm_source=x");
}

// The timestamps are zero because the map cases depend on the referrer text alone.
InstallReferrerDetails Referred(const std::string& referrer) {
    return InstallReferrerDetails::Of(referrer, 0, 0);
}

TEST_F(InstallReferrerTest, SourceMapCases) {
    // 'adnet' contains both keys. The earlier entry wins over the longer, exact match, so the name
    // is 'Ad Net.One', and its space and dot become underscores in UtmSource_Ad_Net_One.
    const std::string twoMatches =
        R"([{"key": "net", "value": "Ad Net.One"}, {"key": "adnet", "value": "second"}])";
    struct Case {
        const char* name;
        std::vector<std::string> cachedTexts;  // loaded in order, as over several runs
        InstallReferrerDetails details;
        std::vector<std::string> events;
    } cases[] = {
        {"default map, any letter case",
         {""},
         Referred("utm_source=BrEnViK&gclid=1"),
         {"UtmSource_brenvik"}},
        {"first matching key wins, name cleaned",
         {twoMatches},
         Referred("utm_source=adnet"),
         {"UtmSource_Ad_Net_One"}},
        {"source not in the map", {""}, Referred("utm_source=elsewhere"), {}},
        {"cached map that is not JSON on the first run",
         {"[{oops"},
         Referred("utm_source=brenvik"),
         {}},
        {"a later text that is not JSON keeps the map",
         {twoMatches, "[{oops"},
         Referred("x-NET-y"),
         {"UtmSource_Ad_Net_One"}},
        {"a map that is not a list",
         {R"({"key": "brenvik", "value": "brenvik"})"},
         Referred("brenvik"),
         {}},
        {"entries without text keys or with an empty key are skipped",
         {R"([{"key": ""}, {"key": 3, "value": "n"}, {"key": "ren", "value": "ren"}])"},
         Referred("brenvik"),
         {"UtmSource_ren"}},
        {"an error answer", {""}, InstallReferrerDetails::Failed(Client::SERVICE_UNAVAILABLE), {}},
        {"no referrer text", {""}, InstallReferrerDetails{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map survives an unreadable text, as one of the cases shows, so without a reset a
        // case could match with the map of the case before.
        UtmSourceReporter::ResetInstance();
        analytics->Clear();
        // An unreadable first text leaves no usable map, so even a known source sends nothing;
        // after a good text, an unreadable one changes nothing.
        for (const std::string& text : c.cachedTexts)
            UtmSourceReporter::Instance().LoadConfig(text);
        // A key matches anywhere in the whole referrer text, ignoring letter case: 'net' is found
        // in 'x-NET-y', and 'ren' in 'brenvik'. The event uses the entry's value, not the key.
        UtmSourceReporter::Instance().OnReferrer(c.details);
        EXPECT_EQ(analytics->EventNames(), c.events);
    }
}

TEST_F(InstallReferrerTest, ReportAsksTheStoreAndSendsOneEvent) {
    referrer->SetDetails(platform::ReferrerDetails{"utm_source=brenvik", 5, 6});
    UtmSourceReporter::Instance().Report();
    Step(3);
    EXPECT_THAT(analytics->EventNames(), ElementsAre("UtmSource_brenvik"));
    EXPECT_TRUE(UtmSourceReporter::Instance().SourceMap().has_value()) << "the built-in map";

    // A connection that cannot start ends in an error answer, which must produce no event. The
    // reporter keeps its map here, so the missing event is not due to a missing map.
    referrer->SetThrowOnStart(true);
    analytics->Clear();
    UtmSourceReporter::Instance().Report();
    Step(3);
    EXPECT_THAT(analytics->EventNames(), IsEmpty());
}

}  // namespace
}  // namespace quillo::test
