#include "Base/Text/ByteCountFormat.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ByteCountFormat, WritesDecimalUnitsWithTheirPrecision)
{
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1, "1 byte"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1500, "2 KB"},
        {999'499, "999 KB"},
        {999'999, "1 MB"},
        {12'345'678, "12.3 MB"},
        {1'000'000'000, "1 GB"},
        {1'250'000'000, "1.25 GB"},
        {1'999'999'999'999, "2 TB"},
        {std::numeric_limits<qint64>::max(), "9.22 EB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base::ByteCountFormat::file(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}
