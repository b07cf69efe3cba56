#include "Base/Text/ByteFormatting.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cmath>

using Base::ByteFormatting;

TEST(ByteFormatting, SizesStepByThousandsAndChooseTheUnitBeforeRounding)
{
    const struct {
        quint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {1000, "1.0 KB"},
        {1500, "1.5 KB"},
        {9999, "10.0 KB"},
        {10'000, "10 KB"},
        {12'345'678, "12 MB"},
        {999'499, "999 KB"},
        {999'999, "1000 KB"},
        {1'000'000, "1.0 MB"},
        {2'500'000'000ULL, "2.5 GB"},
        {1'000'000'000'000'000ULL, "1000 TB"},
        {5'000'000'000'000'000'000ULL, "5000000 TB"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ByteFormatting::size(row.bytes), QLatin1String(row.text)) << row.bytes;
}

// Memory steps by 1024 under the binary names free -h and the desktops'
// monitors use: a binary figure never stands under a decimal name.
TEST(ByteFormatting, MemorySizesStepBy1024UnderBinaryNames)
{
    const quint64 gibibyte = 1024ULL * 1024 * 1024;
    const struct {
        quint64 bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {1023, "1023 B"},
        {1024, "1.0 KiB"},
        {1536, "1.5 KiB"},
        {10'239, "10.0 KiB"},
        {10'240, "10 KiB"},
        {1'048'575, "1024 KiB"},
        {1'048'576, "1.0 MiB"},
        {8 * gibibyte, "8.0 GiB"},
        {16 * gibibyte, "16 GiB"},
        {25'350'000'000ull, "24 GiB"}, // 23.6 GiB, 25.4 GB
        {1024 * 1024 * gibibyte, "1024 TiB"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ByteFormatting::memorySize(row.bytes), QLatin1String(row.text)) << row.bytes;
}

TEST(ByteFormatting, RatesClampBelowZeroAndRoundTiesToEven)
{
    const struct {
        double rate;
        const char* text;
    } cases[] = {
        {-5, "0 B/s"},
        {std::nan(""), "0 B/s"},
        {0.4, "0 B/s"},
        {512.7, "513 B/s"},
        {1000, "1.0 KB/s"},
        {1234.5, "1.2 KB/s"},
        {12'500'000, "12 MB/s"},
        {1.25e9, "1.2 GB/s"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(ByteFormatting::rate(row.rate), QLatin1String(row.text)) << row.rate;
}

TEST(ByteFormatting, IgnoresTheSystemLocale)
{
    const QLocale previous;
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    QLocale::setDefault(QLocale(QLocale::German));
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(ByteFormatting::size(1'500'000), QStringLiteral("1.5 MB"));
    EXPECT_EQ(ByteFormatting::size(12'345'678'901ULL), QStringLiteral("12 GB"));
    std::setlocale(LC_NUMERIC, previousC.c_str());
    QLocale::setDefault(previous);
}
