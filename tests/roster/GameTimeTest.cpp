// Game time: the header value less 2100, shown as days (rounded half to even) and the hour of the
// day (hours rounded half to even, remainder with the sign of the hours).

#include <gtest/gtest.h>

#include <climits>

#include "roster/Loader.h"

namespace gildmere {
namespace {

TEST(CalcGameTime, WorkedValues) {
    struct Row {
        std::int32_t header;
        std::int32_t gameTime;
        std::int16_t days;
        std::int16_t hours;
    };
    const Row rows[] = {
        {2100, 0, 0, 0},
        {0, -2100, 0, -7},
        {5700, 3600, 0, 12},    // 0.5 day rounds to 0
        {12900, 10800, 2, 12},  // 1.5 days round to 2
        {5850, 3750, 1, 12},    // 12.5 hours round to 12
        {6150, 4050, 1, 14},    // 13.5 hours round to 14
        {9300, 7200, 1, 0},
        {100000, 97900, 14, 14},
        {5701, 3601, 1, 12},  // days are rounded, not cut
        {-2900, -5000, -1, -17},
        {-100000, -102100, -14, -4},
        {235928099, 235925999, 32767, 12},      // the last header value whose days fit
        {-235931100, -235933200, -32768, -12},  // -32768.5 days round to the even -32768
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("header value " + std::to_string(row.header));
        Roster r;
        r.gameTime = row.header;
        EXPECT_TRUE(CalcGameTime(r));
        EXPECT_EQ(r.gameTime, row.gameTime);
        EXPECT_EQ(r.gameDays, row.days);
        EXPECT_EQ(r.gameHours, row.hours);
    }
}

// An overflow leaves the days and hours as they were; the subtraction is kept unless it was the
// step that overflowed.
TEST(CalcGameTime, OverflowKeepsThePreviousDaysAndHours) {
    struct Row {
        std::int32_t header;
        std::int32_t gameTimeAfter;
    };
    const Row rows[] = {
        {235928100, 235926000},    // 32767.5 days round to 32768
        {-235931101, -235933201},  // just below -32768.5 days
        {INT32_MAX, INT32_MAX - 2100},
        {INT32_MIN + 2100, INT32_MIN},  // the subtraction fits, the days do not
        {INT32_MIN + 2099, INT32_MIN + 2099},
        {INT32_MIN, INT32_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("header value " + std::to_string(row.header));
        Roster r;
        r.gameTime = row.header;
        r.gameDays = 11;
        r.gameHours = 5;
        EXPECT_FALSE(CalcGameTime(r));
        EXPECT_EQ(r.gameTime, row.gameTimeAfter);
        EXPECT_EQ(r.gameDays, 11);
        EXPECT_EQ(r.gameHours, 5);
    }
}

}  // namespace
}  // namespace gildmere
