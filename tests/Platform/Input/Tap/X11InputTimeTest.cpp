#include "Platform/Input/Tap/X11InputTime.h"

#include <gtest/gtest.h>

#include <algorithm>

// The kept time only moves forward, across the clock's wrap too; an older
// time from another connection or a missing one leaves it.
TEST(X11InputTime, KeepsTheLatestOnTheWrappingClock)
{
    using Platform::X11InputTime;
    const quint32 start = X11InputTime::latest() + 1000;
    X11InputTime::note(start);
    EXPECT_EQ(X11InputTime::latest(), start);
    X11InputTime::note(start - 500);
    X11InputTime::note(0);
    EXPECT_EQ(X11InputTime::latest(), start);

    // Walk up to just before the wrap in steps under half a turn.
    quint32 time = start;
    while (time < 0xFFFFFF00u) {
        time += std::min<quint32>(0x40000000u, 0xFFFFFF00u - time);
        X11InputTime::note(time);
        ASSERT_EQ(X11InputTime::latest(), time);
    }
    X11InputTime::note(0x20);
    EXPECT_EQ(X11InputTime::latest(), 0x20u);
    X11InputTime::note(0xFFFFFF80u);
    EXPECT_EQ(X11InputTime::latest(), 0x20u);
}
