#include "Platform/Storage/BlockDeviceStat.h"

#include <gtest/gtest.h>

#include <limits>

using Platform::BlockDeviceStat;
using Counters = Platform::BlockDevices::Counters;

TEST(BlockDeviceStat, ReadsSectorsReadAndWrittenAsBytes)
{
    const struct {
        QByteArray line;
        std::optional<Counters> counters;
    } cases[] = {
        {"  194877    53451 11283986    40934   113450   127604  5919472   150262        0   142840   224376", Counters{11283986LL * 512, 5919472LL * 512}},
        {"1 2 3 4 5 6 7", Counters{3 * 512, 7 * 512}},
        {"1 2 3 4 5 6", std::nullopt},
        {"1 2 x 4 5 6 7", std::nullopt},
        {"1 2 -3 4 5 6 7", std::nullopt},
        {"", std::nullopt},
        {"0 0 99999999999999999 0 0 0 0", Counters{std::numeric_limits<qint64>::max(), 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BlockDeviceStat::parse(c.line), c.counters) << c.line.constData();
}
