/*
 * Checks the countdown text by time left: the two largest units from a minute up, seconds alone
 * below that.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "game/features/CardCollectEndTimer.h"

namespace quillo {
namespace {

using namespace std::chrono;

TEST(CardCollectEndTimerTest, TextsByTimeLeft) {
    struct Case {
        std::optional<seconds> left;
        const char* prefix;
        const char* text;
    };
    // Zero still counts as running and gives "0s"; a negative or absent time gives "ENDED" and
    // drops the prefix.
    const Case cases[] = {
        {days(2) + hours(5) + minutes(7), "", "2d 5h"},
        {days(2) + hours(5), "END IN: ", "END IN: 2d 5h"},
        {hours(3) + minutes(4) + seconds(9), "", "3h 4m"},
        {minutes(5) + seconds(6), "", "5m 6s"},
        {seconds(59), "END IN: ", "END IN: 59s"},
        {seconds(0), "", "0s"},
        {seconds(-1), "END IN: ", "ENDED"},
        {std::nullopt, "", "ENDED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CardCollectEndTimer::FormatRemaining(c.prefix, c.left), c.text);
    }
}

}  // namespace
}  // namespace quillo
