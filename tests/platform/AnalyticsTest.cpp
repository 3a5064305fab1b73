/*
 * Exercises a log that appends each event as one JSON line to a file, and an in-memory double that
 * records events. The file tests build a temporary folder, a loop and a hand-set wall clock, log
 * some events, and judge the result from the file itself. Dependency checks take another path:
 * their answer is a callback sent through the loop's executor, so a test has to run the loop
 * before it looks. Folder, loop and clock are declared ahead of the service that uses them, so
 * they outlive it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "PlatformTestSupport.h"
#include "engine/core/WallClock.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/doubles/AnalyticsDouble.h"

namespace platform {
namespace {

using testing::Loop;
using testing::TempFolder;

// A malformed line makes parse throw, which fails the calling test instead of hiding the line. A
// file that cannot be opened gives an empty vector, so callers check the size.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

engine::ManualWallClock At20240501() {
    using namespace std::chrono;
    // Noon plus 250 ms gives a fraction that must survive formatting: the log has to show
    // 12:00:00.250Z, not 12:00:00Z.
    return engine::ManualWallClock(engine::WallClock::SysTime(
        sys_days{year{2024} / 5 / 1}.time_since_epoch() + hours{12} + milliseconds{250}));
}

TEST(JsonLinesAnalytics, AppendsOneTypedLinePerEventInOrder) {
    TempFolder folder;
    Loop loop;
    auto wall = At20240501();
    {
        // Nothing in the test creates "nested", so the service has to make its own folder.
        JsonLinesAnalytics analytics(folder.path / "nested", loop.executor, wall);
        analytics.LogEvent("FirebaseStart", {});
        // One value of each kind: text, a negative integer and a fraction. The kinds are checked
        // again after the round trip.
        std::vector<AnalyticsParameter> parameters = {
            {"reason", std::string("No fill")}, {"count", std::int64_t{-3}}, {"revenue", 0.25}};
        analytics.LogEvent("GIAP_OnInitializeFailed", parameters);
    }
    {
        // A later run appends.
        JsonLinesAnalytics analytics(folder.path / "nested", loop.executor, wall);
        analytics.LogEvent("SystemBit_64", {});
    }
    auto lines = ReadLines(folder.path / "nested" / JsonLinesAnalytics::kLogFileName);
    // Two lines from the first run and one from the second. This is an ASSERT because the indexing
    // below would be undefined on a shorter vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "FirebaseStart");
    EXPECT_EQ(lines[0]["time"], "2024-05-01T12:00:00.250Z");
    // No parameters still means an empty object. A missing key would read as null here and fail.
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());
    const auto& params = lines[1]["params"];
    EXPECT_EQ(params["reason"], "No fill");
    // The library compares numbers across kinds, so -3.0 would equal -3. The kind therefore needs
    // its own check.
    EXPECT_TRUE(params["count"].is_number_integer());
    EXPECT_EQ(params["count"], -3);
    EXPECT_TRUE(params["revenue"].is_number_float());
    EXPECT_DOUBLE_EQ(params["revenue"].get<double>(), 0.25);
    EXPECT_EQ(lines[2]["event"], "SystemBit_64");
}

TEST(JsonLinesAnalytics, ParameterOrderIsKeptInTheFile) {
    TempFolder folder;
    Loop loop;
    auto wall = At20240501();
    JsonLinesAnalytics analytics(folder.path, loop.executor, wall);
    // The names run against the alphabet on purpose. A parsed nlohmann::json object sorts its
    // keys, so the order can only be seen in the raw line.
    std::vector<AnalyticsParameter> parameters = {{"z", std::int64_t{1}}, {"a", std::int64_t{2}}};
    analytics.LogEvent("E", parameters);
    std::ifstream in(analytics.LogPath());
    std::string line;
    std::getline(in, line);
    EXPECT_LT(line.find("\"z\""), line.find("\"a\""));
}

TEST(JsonLinesAnalytics, BadTextAndUnwritableLogNeverThrow) {
    TempFolder folder;
    Loop loop;
    auto wall = At20240501();
    JsonLinesAnalytics analytics(folder.path, loop.executor, wall);
    // None of these texts is valid UTF-8: 0xff and 0xfe never occur in it, and 0xc3 needs a
    // continuation byte, which "(" is not. The library's default dump throws on such text.
    std::vector<AnalyticsParameter> parameters = {{"bad\xff", std::string("\xc3(")}};
    EXPECT_NO_THROW(analytics.LogEvent("name\xfe", parameters));
    // The event is still written, as a line that parses, rather than dropped.
    EXPECT_EQ(ReadLines(analytics.LogPath()).size(), 1u);

    // The data folder is a file: nothing can be written, and nothing breaks.
    std::ofstream(folder.path / "blocked") << "x";
    JsonLinesAnalytics blocked(folder.path / "blocked", loop.executor, wall);
    EXPECT_NO_THROW(blocked.LogEvent("E", {}));
    EXPECT_NO_THROW(blocked.LogEvent("E", {}));
}

TEST(JsonLinesAnalytics, DependencyCheckAnswersThroughTheExecutor) {
    TempFolder folder;
    Loop loop;
    auto wall = At20240501();
    JsonLinesAnalytics analytics(folder.path, loop.executor, wall);
    std::optional<DependencyStatus> status;
    analytics.CheckDependencies([&](DependencyStatus answer) { status = answer; });
    // The answer must not arrive inside the call, even though nothing has to be waited for.
    EXPECT_FALSE(status);
    ASSERT_TRUE(loop.RunUntil([&] { return status.has_value(); }));
    EXPECT_EQ(*status, DependencyStatus::Available);
}

TEST(AnalyticsDouble, RecordsEventsAndAnswersTheCheckAsSet) {
    Loop loop;
    AnalyticsDouble analytics(loop.executor, &loop.clock);
    analytics.SetDependencyStatus(DependencyStatus::UpdateRequired);
    analytics.Answers().SetTiming(AnswerTiming::After(2));
    std::optional<DependencyStatus> status;
    analytics.CheckDependencies([&](DependencyStatus answer) { status = answer; });
    std::vector<AnalyticsParameter> parameters = {{"level", std::int64_t{4}}};
    analytics.LogEvent("a", {});
    analytics.LogEvent("b", parameters);
    // Events are recorded at once, while the answer to the check is still waiting for its two
    // seconds.
    EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::get<std::int64_t>(analytics.Events()[1].parameters[0].value), 4);
    // Moving the clock only makes the answer due; the frame after it delivers it.
    loop.clock.Advance(2);
    loop.Frame();
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, DependencyStatus::UpdateRequired);
    EXPECT_EQ(DependencyStatusName(*status), "UpdateRequired");
}

}  // namespace
}  // namespace platform
