/*
 * Covers a notification service that keeps its pending entries in a file, the text form of its
 * local times, and a scripted double. A service has to be initialised before it will schedule, and
 * initialising answers through a callback. The persistence tests destroy or bypass one service and
 * open another on the same folder, so the file alone carries entries and ids across. Damaged
 * content and failed writes must leave a service that still works and lists only what it really
 * holds.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestSupport.h"
#include "platform/FileNotifications.h"
#include "platform/doubles/NotificationDouble.h"

namespace platform {
namespace {

using namespace std::chrono;
using testing::Loop;
using testing::TempFolder;

// Local time carries no zone: May1At(13) is 13:00 on the wall wherever the test runs.
local_seconds May1At(int hour) {
    return local_days{year{2024} / 5 / 1} + hours{hour};
}

// Has no badge and asks for rescheduling; a test that needs other values changes the copy it gets.
NotificationRequest Reminder(const std::string& body, local_seconds at) {
    return NotificationRequest{"Quillo", body, at, std::nullopt, true};
}

// Fits services that answer in a later frame. The double answers inside the call by default and
// would fail the first check.
void Initialize(NotificationService& service, Loop& loop) {
    std::optional<bool> ok;
    service.Initialize([&](bool answer) { ok = answer; });
    EXPECT_FALSE(ok) << "initialisation answers in a later frame";
    loop.Frame();
    EXPECT_EQ(ok, true);
}

TEST(FileNotifications, EntriesSurviveInTheFile) {
    TempFolder folder;
    Loop loop;
    std::int32_t kept = 0;
    {
        FileNotifications service(folder.path, loop.executor);
        // Scheduling before initialisation is refused, and the entry must not turn up later in the
        // file.
        EXPECT_FALSE(service.Schedule(Reminder("early", May1At(9))));
        Initialize(service, loop);
        auto first = service.Schedule(Reminder("♠️♥️ Play Rummy to relax.", May1At(13)));
        // Badge and reschedule both differ from what Reminder gives, so a field lost in the file
        // would show on reload.
        NotificationRequest badged = Reminder("waiting", May1At(20));
        badged.badgeNumber = 3;
        badged.reschedule = false;
        auto second = service.Schedule(badged);
        ASSERT_TRUE(first && second);
        EXPECT_GT(*first, 0);
        EXPECT_NE(*first, *second);
        service.Cancel(*first);
        service.Cancel(12345);  // not pending: nothing changes
        kept = *second;
    }
    FileNotifications reopened(folder.path, loop.executor);
    Initialize(reopened, loop);
    auto pending = reopened.Pending();
    // Only the badged entry is left: "early" was refused and the first one was cancelled.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, kept);
    EXPECT_EQ(pending[0].request.title, "Quillo");
    EXPECT_EQ(pending[0].request.body, "waiting");
    EXPECT_EQ(pending[0].request.fireTime, May1At(20));
    EXPECT_EQ(pending[0].request.badgeNumber, 3);
    EXPECT_FALSE(pending[0].request.reschedule);
    // Ids are not handed out again after a restart, even for cancelled entries.
    auto next = reopened.Schedule(Reminder("next", May1At(21)));
    ASSERT_TRUE(next);
    EXPECT_GT(*next, kept);
    reopened.CancelAll();
    EXPECT_TRUE(reopened.Pending().empty());
    // CancelAll has to empty the file too, not just the list in memory; a third service proves it.
    FileNotifications emptied(folder.path, loop.executor);
    Initialize(emptied, loop);
    EXPECT_TRUE(emptied.Pending().empty());
}

TEST(FileNotifications, DamagedFilesReadAsEmptyOrSkipBadEntries) {
    const std::string good =
        R"({"id": 7, "title": "Quillo", "body": "b", "fire_time": "2024-05-01T13:00:00"})";
    struct Case {
        std::string text;
        std::size_t kept;
    };
    // A text that is not an object with a "pending" array reads as empty. In the last case six
    // items leave one: a number, a text id, a negative id and the 30th of February are skipped,
    // and the second entry with id 7 is dropped as a repeat.
    const Case cases[] = {
        {"", 0},
        {"{", 0},
        {"[]", 0},
        {R"({"pending": 5})", 0},
        {std::string("\0\xff garbage", 10), 0},
        {R"({"pending": [)" + good + R"(, 3, {"id": "x"}, {"id": -1, "title": "t", "body": "b",
            "fire_time": "2024-05-01T13:00:00"}, {"id": 8, "title": "t", "body": "b",
            "fire_time": "2024-02-30T13:00:00"}, )" +
             good + "]}",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        TempFolder folder;
        Loop loop;
        // Binary mode writes the bytes exactly as given, including the zero byte.
        std::ofstream(folder.path / FileNotifications::kFileName, std::ios::binary) << c.text;
        FileNotifications service(folder.path, loop.executor);
        Initialize(service, loop);
        EXPECT_EQ(service.Pending().size(), c.kept);
        // Whatever the file held, the service must still accept new entries.
        auto id = service.Schedule(Reminder("fresh", May1At(13)));
        ASSERT_TRUE(id);
        if (c.kept == 1) {
            // One above the highest id kept, 7. The skipped entry that carried id 8 does not use
            // the number up.
            EXPECT_EQ(*id, 8);
        }
    }
}

TEST(FileNotifications, AFailedWriteIsAFailedSchedule) {
    TempFolder folder;
    Loop loop;
    // A plain file stands where the service expects its folder, so every write fails.
    std::ofstream(folder.path / "file") << "x";
    FileNotifications service(folder.path / "file", loop.executor);
    Initialize(service, loop);
    EXPECT_FALSE(service.Schedule(Reminder("lost", May1At(13))));
    // The entry must not stay in memory either, or the list would show a reminder that is gone
    // after a restart.
    EXPECT_TRUE(service.Pending().empty());
}

TEST(LocalTimeText, RoundTripsAndRefusesMalformedTexts) {
    EXPECT_EQ(LocalTimeText(May1At(13) + minutes{5} + seconds{9}), "2024-05-01T13:05:09");
    EXPECT_EQ(ParseLocalTimeText("2024-05-01T13:05:09"), May1At(13) + minutes{5} + seconds{9});
    // Form and calendar are both strict: hour 24, minute 60 and the 29th of February in 2023 fail,
    // and so do a blank for the T, a trailing Z, a one-digit month and a sign in the year.
    for (const char* bad : {"", "2024-05-01 13:05:09", "2024-13-01T00:00:00", "2023-02-29T00:00:00",
                            "2024-05-01T24:00:00", "2024-05-01T13:60:00", "2024-05-01T13:05:09Z",
                            "2024-5-01T13:05:09", "-024-05-01T13:05:09"}) {
        EXPECT_FALSE(ParseLocalTimeText(bad)) << bad;
    }
}

TEST(NotificationDouble, FailsOrWaitsAsToldAndRecordsCancels) {
    Loop loop;
    NotificationDouble service(loop.executor, &loop.clock);
    service.Answers().SetTiming(AnswerTiming::Never());
    // An empty callback is allowed. With the answer withheld the service stays uninitialised, so
    // scheduling fails.
    service.Initialize({});
    loop.Frames(2);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_FALSE(service.Schedule(Reminder("x", May1At(13))));

    NotificationDouble refused(loop.executor, &loop.clock);
    refused.SetInitializeResult(false);
    std::optional<bool> ok;
    refused.Initialize([&](bool answer) { ok = answer; });
    // No frame is run here: the double answers inside the call unless told otherwise.
    EXPECT_EQ(ok, false);
    EXPECT_FALSE(refused.IsInitialized());

    NotificationDouble ready(loop.executor, &loop.clock);
    ready.Initialize({});
    auto id = ready.Schedule(Reminder("x", May1At(13)));
    ASSERT_TRUE(id);
    // Applies to later calls only; the entry scheduled before stays and can still be cancelled.
    ready.SetScheduleFailure(Error{"permission"});
    EXPECT_FALSE(ready.Schedule(Reminder("y", May1At(14))));
    ready.Cancel(*id);
    ready.CancelAll();
    // CancelAll is counted on its own and does not add to the list of cancelled ids.
    EXPECT_EQ(ready.CancelledIds(), std::vector<std::int32_t>{*id});
    EXPECT_EQ(ready.CancelAllCount(), 1);
    EXPECT_TRUE(ready.Pending().empty());
}

}  // namespace
}  // namespace platform
