/*
 * Checks how fetched configuration turns into readable values, first with the file-backed service
 * and then with its scriptable double. A fetch reads new values aside, and a later activation
 * makes them visible to the getters, so the tests call the two in that order and look at the
 * getters in between. Answers from the file service come back through the loop's queue and need
 * frames to arrive, while the double answers by the timing set on it and the manual clock. One
 * table test covers the integer parser by itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "platform/FileRemoteConfig.h"
#include "platform/doubles/RemoteConfigDouble.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using testing::Loop;
using testing::TempFolder;

struct FileFixture : ::testing::Test {
    TempFolder folder;
    Loop loop;
    // Members are built in declaration order, so the folder must exist before this path and the
    // loop before config, which takes its executor. Destruction runs backwards, which ends config
    // while the queue and the folder are still there.
    std::filesystem::path file = folder.path / FileRemoteConfig::kDefaultFileName;
    FileRemoteConfig config{file, loop.executor, 0ms};

    void Write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Drives one fetch to its end: the callback fills a local by reference, and frames are drained
    // until it is set. If the time bound passes first, the fallback answer is returned so that
    // callers still get a result to compare.
    FetchResult FetchNow() {
        std::optional<FetchResult> result;
        config.FetchAsync(0s, [&](const FetchResult& answer) { result = answer; });
        EXPECT_FALSE(result) << "a fetch never answers inside the call";
        EXPECT_TRUE(loop.RunUntil([&] { return result.has_value(); }));
        return result.value_or(FetchResult{FetchOutcome::Cancelled, "no answer"});
    }
    void Activate() {
        bool done = false;
        config.ActivateAsync([&](bool) { done = true; });
        // A single frame has to be enough here, because activation posts its answer to the queue
        // and no file work is waited for.
        loop.Frame();
        EXPECT_TRUE(done);
    }
};

TEST_F(FileFixture, FetchedValuesBecomeReadableOnlyAfterActivation) {
    Write(R"({"WatchDogConfig": "{\"probability\":100}",
              "GlobalConfig": {"notification_support": 1},
              "GameDataAutoBackupIntervalMinutes": 30,
              "Nothing": null})");
    // No information exists before the first fetch has finished, which callers must tell apart
    // from a failed one.
    EXPECT_FALSE(config.GetInfo());
    FetchResult result = FetchNow();
    EXPECT_EQ(result.outcome, FetchOutcome::Ok);
    ASSERT_TRUE(config.GetInfo());
    EXPECT_EQ(config.GetInfo()->lastFetchStatus, LastFetchStatus::Success);
    EXPECT_FALSE(config.GetString("WatchDogConfig"));

    Activate();
    // A JSON string is returned with its escapes resolved, while an object is returned as compact
    // JSON text: the space after the colon in GlobalConfig is gone. The null entry reads the same
    // as a missing key.
    EXPECT_EQ(config.GetString("WatchDogConfig"), R"({"probability":100})");
    EXPECT_EQ(config.GetString("GlobalConfig"), R"({"notification_support":1})");
    EXPECT_EQ(config.GetInt64("GameDataAutoBackupIntervalMinutes").value(), 30);
    EXPECT_FALSE(config.GetString("Nothing"));
    EXPECT_FALSE(config.GetString("Missing"));
    EXPECT_FALSE(config.GetInt64("Missing"));
}

TEST_F(FileFixture, BadFilesFailTheFetchAndKeepTheActiveValues) {
    Write(R"({"UtmSourceConfig": "[]"})");
    FetchNow();
    Activate();
    // Covers text that is not JSON, valid JSON whose top level is not an object, bad encoding, a
    // file one byte over the size limit and nesting 100000 levels deep.
    const std::string cases[] = {
        "", "{", "[1, 2]", "null", "\"text\"", "{\"a\": 1,}", "\xff\xfe{}",
        "{\"a\": \"\xc3(\"}" /* invalid UTF-8 inside */,
        std::string(FileRemoteConfig::kMaxFileBytes + 1, ' '),
        // Deep enough to overflow the stack of whatever walks it.
        "{\"GlobalConfig\": " + std::string(100000, '[') + std::string(100000, ']') + "}"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 20));
        Write(text);
        FetchResult result = FetchNow();
        EXPECT_EQ(result.outcome, FetchOutcome::Error);
        EXPECT_FALSE(result.error.empty());
        EXPECT_EQ(config.GetInfo()->lastFetchStatus, LastFetchStatus::Failure);
        // Starts as true so that the check below fails if the callback does not run. After a
        // failed fetch there is nothing new to activate, and the value from the first file stays
        // active.
        bool activated = true;
        config.ActivateAsync([&](bool answer) { activated = answer; });
        loop.Frame();
        EXPECT_FALSE(activated);
        EXPECT_EQ(config.GetString("UtmSourceConfig"), "[]");
    }
}

TEST_F(FileFixture, MissingFileIsAFailedFetch) {
    FetchResult result = FetchNow();
    EXPECT_EQ(result.outcome, FetchOutcome::Error);
    EXPECT_NE(result.error.find(FileRemoteConfig::kDefaultFileName), std::string::npos);
}

TEST(FileRemoteConfig, DestroyedDuringItsDelayAnswersCancelled) {
    Loop loop;
    std::optional<FetchResult> result;
    {
        InlineExecutor onWorker;
        // The one hour delay cannot pass during the test, so the answer has to come from the
        // destructor at the end of this block. The result lives outside the block to be readable
        // afterwards, and the executor is declared first so that it outlives config.
        FileRemoteConfig config("/nonexistent/remote_config.json", onWorker, 1h);
        config.FetchAsync(0s, [&](const FetchResult& answer) { result = answer; });
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, FetchOutcome::Cancelled);
}

TEST(FileRemoteConfig, CommandLineFileWinsOverTheDataFolder) {
    EXPECT_EQ(FileRemoteConfig::ChoosePath("/data", ""), "/data/remote_config.json");
    EXPECT_EQ(FileRemoteConfig::ChoosePath("/data", "/tmp/rc.json"), "/tmp/rc.json");
}

TEST(ParseRemoteInt64, OnlyWholeDecimalIntegersIn64Bits) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The two long numbers sit on either side of the 64-bit limit: the first is the largest value
    // that fits, the next one overflows and gives no value instead of wrapping. Spaces, a plus
    // sign and a fraction of zero are refused too.
    const Case cases[] = {{"720", 720},
                          {"-5", -5},
                          {"9223372036854775807", INT64_MAX},
                          {"9223372036854775808", std::nullopt},
                          {"7.5", std::nullopt},
                          {"720.0", std::nullopt},
                          {" 720", std::nullopt},
                          {"720 ", std::nullopt},
                          {"+720", std::nullopt},
                          {"0x10", std::nullopt},
                          {"", std::nullopt},
                          {"true", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = ParseRemoteInt64(c.text);
        EXPECT_EQ(parsed.has_value(), c.value.has_value());
        if (parsed && c.value) {
            EXPECT_EQ(*parsed, *c.value);
        }
    }
}

TEST(RemoteConfigDouble, AnswersEveryOutcomeAsSet) {
    Loop loop;
    RemoteConfigDouble config(loop.executor, &loop.clock);
    config.SetServerValue("AdStrategyConfig", "{}");

    struct Case {
        FetchResult result;
        std::optional<FetchInfo> info;
        // Left empty for the cancelled case, where the loop checks the outcome and leaves the
        // information alone.
        std::optional<LastFetchStatus> expectedStatus;
    };
    const Case cases[] = {
        {{FetchOutcome::Cancelled, {}}, FetchInfo{LastFetchStatus::Success}, std::nullopt},
        {{FetchOutcome::Error, "offline"},
         FetchInfo{LastFetchStatus::Success},
         LastFetchStatus::Failure},
        {{FetchOutcome::Ok, {}}, std::nullopt, LastFetchStatus::Failure},  // no information
        {{FetchOutcome::Ok, {}}, FetchInfo{LastFetchStatus::Pending}, LastFetchStatus::Pending},
        {{FetchOutcome::Ok, {}}, FetchInfo{LastFetchStatus::Success}, LastFetchStatus::Success},
    };
    for (const Case& c : cases) {
        config.SetFetchResult(c.result);
        config.SetInfoAfterOkFetch(c.info);
        std::optional<FetchResult> answer;
        config.FetchAsync(0s, [&](const FetchResult& result) { answer = result; });
        // No frame is drained before this check: with its default timing the double answers inside
        // the call, unlike the file service.
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->outcome, c.result.outcome);
        if (c.result.outcome == FetchOutcome::Ok && !c.info) {
            EXPECT_FALSE(config.GetInfo());
        } else if (c.expectedStatus) {
            ASSERT_TRUE(config.GetInfo());
            EXPECT_EQ(config.GetInfo()->lastFetchStatus, *c.expectedStatus);
        }
    }
    EXPECT_EQ(config.FetchCount(), 5);
    EXPECT_EQ(config.LastCacheExpiry(), 0s);
    // Five fetches, three of them Ok, have not made the server value readable. The activation
    // below does, and an empty callback is accepted.
    EXPECT_FALSE(config.GetString("AdStrategyConfig"));
    config.ActivateAsync({});
    EXPECT_EQ(config.GetString("AdStrategyConfig"), "{}");
}

TEST(RemoteConfigDouble, DelayedFetchAndSlowActivation) {
    Loop loop;
    RemoteConfigDouble config(loop.executor, &loop.clock);
    config.SetServerValue("GameDataAutoBackupIntervalMinutes", "45");
    config.FetchAnswers().SetTiming(AnswerTiming::After(3));
    config.ActivateAnswers().SetTiming(AnswerTiming::Never());
    bool fetched = false;
    config.FetchAsync(0s, [&](const FetchResult&) {
        fetched = true;
        config.ActivateAsync({});
    });
    // 2.9 seconds is just short of the 3 second delay, and the next 0.1 reaches it. The frame
    // after each step gives a due answer the chance to run.
    loop.clock.Advance(2.9);
    loop.Frame();
    EXPECT_FALSE(fetched);
    loop.clock.Advance(0.1);
    loop.Frame();
    EXPECT_TRUE(fetched);
    // Activation never ends: the values never become active.
    loop.Frames(3);
    EXPECT_FALSE(config.GetInt64("GameDataAutoBackupIntervalMinutes"));
    // The activation was started inside the fetch callback and its answer is counted as held back,
    // which shows it was asked for and not skipped.
    EXPECT_EQ(config.ActivateAnswers().Withheld(), 1u);
}

}  // namespace
}  // namespace platform
