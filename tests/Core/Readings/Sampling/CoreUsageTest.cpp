#include "Core/Readings/Sampling/CoreUsage.h"
#include "Core/Readings/Sampling/UptimeReader.h"

#include <gtest/gtest.h>

using Core::CoreUsage;
using Core::UptimeReader;
using Platform::CoreKind;
using Platform::CPUTicks;

TEST(CoreUsageTest, CoresAreNumberedWithinTheirKind)
{
    const QList<CPUTicks> before{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Core 1 did not advance: it is left out, but core 3 is still the second efficiency core.
    const QList<CPUTicks> after{{50, 0, 50, 0}, {0, 0, 0, 0}, {100, 0, 0, 0}, {25, 0, 75, 0}};
    const Platform::CPUTopology topology{{CoreKind::performance, CoreKind::efficiency, CoreKind::performance}};
    EXPECT_EQ(CoreUsage::between(before, after, topology),
              (QList<CoreUsage>{{0, CoreKind::performance, 0, 0.5}, {2, CoreKind::performance, 1, 1.0},
                                // beyond the topology: unspecified
                                {3, CoreKind::unspecified, 0, 0.25}}));
    EXPECT_TRUE(CoreUsage::between(before, after.mid(0, 3), topology).isEmpty());
    EXPECT_TRUE(CoreUsage::between({}, {}, topology).isEmpty());
}

TEST(CoreUsageTest, LabelsAndKinds)
{
    EXPECT_EQ(Platform::CoreKinds::label(CoreKind::efficiency, 0), QStringLiteral("E1"));
    EXPECT_EQ(Platform::CoreKinds::label(CoreKind::performance, 7), QStringLiteral("P8"));
    EXPECT_EQ(Platform::CoreKinds::label(CoreKind::unspecified, 2), QStringLiteral("3"));
    EXPECT_EQ(Platform::CoreKinds::fromRawValue(QStringLiteral("efficiency")), CoreKind::efficiency);
    EXPECT_FALSE(Platform::CoreKinds::fromRawValue(QStringLiteral("Efficiency")));
}

TEST(UptimeReaderTest, DescribesMinutesHoursAndDays)
{
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0m"}, {59, "0m"}, {3599, "59m"}, {3600, "1h 0m"}, {3600 * 3 + 300, "3h 5m"}, {86399, "23h 59m"},
        {86400, "1d 0h"}, {86400 + 3600 + 61, "1d 1h"}, {86400 * 2 + 3600 * 4, "2d 4h"}, {-5, "0m"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(UptimeReader::describe(row.seconds), QLatin1String(row.text)) << row.seconds;
}
