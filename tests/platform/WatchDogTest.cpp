/*
 * Checks the detection of a stalled frame loop at two levels. The decision itself is a plain
 * function of time, last heartbeat and earlier state, tested by tables and a simulated timeline
 * without waiting. The threaded watchdog is then tested for what it adds: one report per freeze,
 * cleared once sent, and clamped settings. The double records calls for tests of other code.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "PlatformTestSupport.h"
#include "platform/ThreadWatchDog.h"
#include "platform/doubles/WatchDogDouble.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

TEST(DetectFreeze, IsAPureFunctionOfNowHeartbeatAndState) {
    struct Case {
        const char* what;
        milliseconds now;
        milliseconds heartbeat;
        // The heartbeat of the freeze already reported, which is how a lasting freeze is told from
        // a new one.
        std::optional<milliseconds> reported;
        bool detected;
        std::optional<milliseconds> reportedAfter;
    };
    // With a timeout of 5000 ms, 5999 - 1000 = 4999 is still fine and 6000 - 1000 = 5000 is a
    // freeze, so the limit is inclusive. A heartbeat of 12000 differs from the reported 1000 and
    // may be reported again, but not before 5000 ms have passed.
    const Case cases[] = {
        {"fresh heartbeat", 1000ms, 900ms, std::nullopt, false, std::nullopt},
        {"just under the timeout", 5999ms, 1000ms, std::nullopt, false, std::nullopt},
        {"exactly the timeout", 6000ms, 1000ms, std::nullopt, true, 1000ms},
        {"long freeze", 60000ms, 1000ms, std::nullopt, true, 1000ms},
        {"same freeze already reported", 9000ms, 1000ms, 1000ms, false, 1000ms},
        {"a new freeze after recovery", 20000ms, 12000ms, 1000ms, true, 12000ms},
        {"recovered, not frozen again", 13000ms, 12000ms, 1000ms, false, 1000ms},
        {"heartbeat newer than now", 1000ms, 1500ms, std::nullopt, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreezeWatchState state{5000ms, c.reported};
        FreezeVerdict verdict = DetectFreeze(c.now, c.heartbeat, state);
        EXPECT_EQ(verdict.freezeDetected, c.detected);
        EXPECT_EQ(verdict.next.reportedHeartbeat, c.reportedAfter);
        EXPECT_EQ(verdict.next.timeout, 5000ms);
        if (c.detected) {
            EXPECT_EQ(verdict.frozenFor, c.now - c.heartbeat);
        }
    }
}

TEST(DetectFreeze, OneReportPerFreezeOverRepeatedChecks) {
    FreezeWatchState state{100ms, std::nullopt};
    int reports = 0;
    for (milliseconds now = 0ms; now <= 1000ms; now += 10ms) {
        // Frames stop at 300 ms and come back at 700 ms; the second freeze starts at 750 ms.
        milliseconds heartbeat = now < 300ms ? now : now < 700ms ? 300ms : std::min(now, 750ms);
        FreezeVerdict verdict = DetectFreeze(now, heartbeat, state);
        // The returned state must be fed into the next check. Without it the same freeze would be
        // reported at each step.
        state = verdict.next;
        reports += verdict.freezeDetected ? 1 : 0;
    }
    // The first report comes at 400 ms, 100 after the last heartbeat at 300. The second comes at
    // 850 ms, 100 after 750.
    EXPECT_EQ(reports, 2);
}

// The one test with the real thread: frames stop, one report comes, it is handled once.
TEST(ThreadWatchDog, ReportsAStoppedFrameLoopOnce) {
    ThreadWatchDog watchDog;
    watchDog.Create(30, 10);
    EXPECT_EQ(watchDog.GetReport(), "");
    watchDog.Start();
    testing::Loop loop;
    // Nothing here calls Heartbeat, so the 30 ms timeout runs out by itself.
    ASSERT_TRUE(loop.RunUntil([&] { return !watchDog.GetReport().empty(); }));
    EXPECT_NE(watchDog.GetReport().find("froze"), std::string::npos);
    watchDog.ReportSent();
    // Still the same freeze: however long it lasts, it was reported.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(watchDog.GetReport(), "");
    watchDog.Heartbeat();
}

TEST(ThreadWatchDog, OutOfRangeSettingsAreClampedAndMisuseIsIgnored) {
    ThreadWatchDog idle;
    idle.Start();  // not created: nothing runs
    idle.GenerateANROnMainThreadTEST();
    EXPECT_EQ(idle.GetReport(), "");

    // Atomic because the test changes it while the watchdog's thread reads the clock, and declared
    // first so that it outlives that thread.
    std::atomic<std::int64_t> fakeNow = 0;
    ThreadWatchDog watchDog([&] { return milliseconds(fakeNow.load()); });
    watchDog.Create(-5, 0);  // both become the 10 ms minimum
    watchDog.Start();
    watchDog.Start();
    watchDog.Create(1000, 1000);  // ignored while running
    // Exactly the clamped timeout. Had the second Create taken effect, 10 ms would be far below
    // its 1000 and no report would come.
    fakeNow = 10;
    testing::Loop loop;
    ASSERT_TRUE(loop.RunUntil([&] { return !watchDog.GetReport().empty(); }));
    EXPECT_NE(watchDog.GetReport().find("timeout 10 ms"), std::string::npos);
}

TEST(WatchDogDouble, RecordsCallsAndReportsWhatTheTestSets) {
    WatchDogDouble watchDog;
    watchDog.Create(5000, 1000);
    watchDog.Start();
    watchDog.Heartbeat();
    EXPECT_EQ(watchDog.GetReport(), "");
    // The double sets a fixed report at once instead of blocking the thread, and ReportSent clears
    // it as the real one does.
    watchDog.GenerateANROnMainThreadTEST();
    EXPECT_EQ(watchDog.GetReport(), WatchDogDouble::kTestFreezeReport);
    watchDog.ReportSent();
    EXPECT_EQ(watchDog.GetReport(), "");
    ASSERT_TRUE(watchDog.CreatedWith());
    EXPECT_EQ(watchDog.CreatedWith()->timeoutMs, 5000);
    EXPECT_EQ(watchDog.CreatedWith()->checkIntervalMs, 1000);
    EXPECT_TRUE(watchDog.Started());
    EXPECT_EQ(watchDog.Heartbeats(), 1);
    EXPECT_EQ(watchDog.ReportsSent(), 1);
}

}  // namespace
}  // namespace platform
