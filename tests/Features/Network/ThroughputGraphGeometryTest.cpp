#include "Features/Network/ThroughputGraphGeometry.h"

#include <gtest/gtest.h>

using Features::Network::NetworkSample;
using Features::Network::ThroughputGraphGeometry;

namespace {

QList<NetworkSample> quietSamples(int count, double rate = 1000)
{
    return QList<NetworkSample>(count, NetworkSample{rate, rate / 2});
}

} // namespace

TEST(ThroughputGraphGeometry, TheGraphShowsFromTheTenthSample)
{
    EXPECT_FALSE(ThroughputGraphGeometry::showsGraph(quietSamples(9)));
    EXPECT_TRUE(ThroughputGraphGeometry::showsGraph(quietSamples(10)));
}

TEST(ThroughputGraphGeometry, TheCeilingIsTheHighestRateOfEitherSeriesAndNeverBelowSixtyFourKilobytes)
{
    EXPECT_EQ(ThroughputGraphGeometry::ceiling({}), 64000);
    EXPECT_EQ(ThroughputGraphGeometry::ceiling(quietSamples(60, 0)), 64000);
    QList<NetworkSample> spiky = quietSamples(30);
    spiky[12].download = 10'000'000;
    EXPECT_EQ(ThroughputGraphGeometry::ceiling(spiky), 10'000'000);
    spiky[20].upload = 12'000'000;
    EXPECT_EQ(ThroughputGraphGeometry::ceiling(spiky), 12'000'000);
    // Once the spikes leave the history the scale falls back.
    spiky.remove(0, 21);
    EXPECT_EQ(ThroughputGraphGeometry::ceiling(spiky), 64000);
}

TEST(ThroughputGraphGeometry, ASpikeReachesTheTopAndQuietSamplesLieNearTheBottom)
{
    QList<NetworkSample> samples = quietSamples(10, 0);
    samples[5] = NetworkSample{10'000'000, 20'000};
    const QSizeF size(200, 54);
    const double ceiling = ThroughputGraphGeometry::ceiling(samples);
    const QList<QPointF> area = ThroughputGraphGeometry::downloadArea(samples, size, ceiling);
    ASSERT_EQ(area.size(), 12);
    EXPECT_EQ(area.first(), QPointF(area[1].x(), 54));
    EXPECT_EQ(area.last(), QPointF(200, 54));
    EXPECT_DOUBLE_EQ(area[6].y(), 0);
    EXPECT_DOUBLE_EQ(area[2].y(), 54);
    const QList<QPointF> line = ThroughputGraphGeometry::uploadLine(samples, size, ceiling);
    ASSERT_EQ(line.size(), 10);
    EXPECT_NEAR(line[5].y(), 54 - 54 * 0.002, 1e-9);
    EXPECT_DOUBLE_EQ(line[0].y(), 54);
}

TEST(ThroughputGraphGeometry, AFullHistorySpansTheWidthAndAShortOneEndsOnTheRightEdge)
{
    const QSizeF size(295, 54);
    const QList<QPointF> full = ThroughputGraphGeometry::uploadLine(quietSamples(60), size, 64000);
    ASSERT_EQ(full.size(), 60);
    EXPECT_NEAR(full.first().x(), 0, 1e-9);
    EXPECT_DOUBLE_EQ(full.last().x(), 295);
    EXPECT_DOUBLE_EQ(full[58].x(), 290);

    const QList<QPointF> shortLine = ThroughputGraphGeometry::uploadLine(quietSamples(10), size, 64000);
    EXPECT_DOUBLE_EQ(shortLine.last().x(), 295);
    EXPECT_DOUBLE_EQ(shortLine.first().x(), 295 - 9 * 5);
}

TEST(ThroughputGraphGeometry, FewerThanTwoSamplesOrNoCeilingDrawNothingOrTheBottom)
{
    EXPECT_TRUE(ThroughputGraphGeometry::downloadArea(quietSamples(1), QSizeF(100, 54), 64000).isEmpty());
    EXPECT_TRUE(ThroughputGraphGeometry::uploadLine(quietSamples(1), QSizeF(100, 54), 64000).isEmpty());
    for (const QPointF& point : ThroughputGraphGeometry::uploadLine(quietSamples(3, 5000), QSizeF(100, 54), 0))
        EXPECT_EQ(point.y(), 54);
}
