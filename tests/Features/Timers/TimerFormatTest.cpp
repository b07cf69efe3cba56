#include "Features/Timers/TimerFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Features::Timers::TimerFormat;

namespace {

struct FormatCase {
    QString (*format)(double);
    double seconds;
    const char* text;
};

} // namespace

TEST(TimerFormat, WritesEachShapeAsTabled)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const FormatCase cases[] = {
        {TimerFormat::duration, 0, "0 s"},       {TimerFormat::duration, 0.4, "0 s"},
        {TimerFormat::duration, 59.5, "1 min"},  {TimerFormat::duration, 90, "1 min 30 s"},
        {TimerFormat::duration, 3605, "1 h 5 s"}, {TimerFormat::duration, 3725, "1 h 2 min 5 s"},
        {TimerFormat::duration, 7230, "2 h 30 s"},
        {TimerFormat::clock, 0, "0:00"},         {TimerFormat::clock, 0.2, "0:01"},
        {TimerFormat::clock, 299.4, "5:00"},     {TimerFormat::clock, 3599.01, "1:00:00"},
        {TimerFormat::clock, 3725, "1:02:05"},   {TimerFormat::clock, -5, "0:00"},
        {TimerFormat::stopwatch, 0.09, "0:00.0"}, {TimerFormat::stopwatch, 0.1, "0:00.1"},
        {TimerFormat::stopwatch, 65.37, "1:05.3"}, {TimerFormat::stopwatch, 3599.99, "59:59.9"},
        {TimerFormat::stopwatch, 3600, "1:00:00.0"},
        {TimerFormat::worked, 29.9, "0 min"},    {TimerFormat::worked, 30, "1 min"},
        {TimerFormat::worked, 3570, "1 h"},      {TimerFormat::worked, 3900, "1 h 5 min"},
        {TimerFormat::workedShort, 3540, "59m"}, {TimerFormat::workedShort, 3600, "1h"},
        {TimerFormat::workedShort, 5400, "1.5h"}, {TimerFormat::workedShort, 7170, "2h"},
        {TimerFormat::workedShort, 3780, "1.1h"}, {TimerFormat::workedShort, 7500, "2.1h"},
        // Input that is not finite or is far past any real length still gives a text.
        {TimerFormat::duration, nan, "0 s"},     {TimerFormat::clock, inf, "0:00"},
        {TimerFormat::stopwatch, -inf, "0:00.0"}, {TimerFormat::workedShort, nan, "0m"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(c.format(c.seconds).toStdString(), c.text) << c.seconds;
}

TEST(TimerFormat, HugeLengthsAreClampedNotUndefined)
{
    EXPECT_EQ(TimerFormat::rounded(1e300), qint64(9007199254740992LL));
    EXPECT_EQ(TimerFormat::rounded(-1e300), -qint64(9007199254740992LL));
    EXPECT_FALSE(TimerFormat::clock(1e300).isEmpty());
}
