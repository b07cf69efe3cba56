#include "UI/Panel/PanelGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using UI::PanelGeometry;

TEST(PanelGeometry, SliderFillRunsFromACircleToTheWholeTrack)
{
    struct Case {
        double value;
        double expected;
    };
    // A slider 226 wide and 26 tall.
    for (const Case& c : {Case{0, 26}, Case{0.5, 126}, Case{1, 226}, Case{1.5, 226}, Case{-0.3, 26}, Case{NAN, 26}}) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(PanelGeometry::sliderFillWidth(c.value, 226, 26), c.expected);
    }
}

TEST(PanelGeometry, PointerPositionSetsAValueWithinTheRange)
{
    struct Case {
        double x;
        double width;
        double expected;
    };
    for (const Case& c : {
             Case{13, 226, 0},       // the leading end's centre
             Case{0, 226, 0},        // left of it
             Case{113, 226, 0.5},    // the middle of the travel
             Case{213, 226, 1},      // the trailing end's centre
             Case{400, 226, 1},      // dragged beyond the end
             Case{13.4, 26.5, 0.4},  // barely wider than tall: the offset alone
             Case{14.5, 26.9, 1},    // ... clamped
             Case{13.25, 27, 0.25},  // exactly 1 wider: divided by 1
         }) {
        SCOPED_TRACE(testing::Message() << c.x << " in " << c.width);
        EXPECT_NEAR(PanelGeometry::sliderValueAt(c.x, c.width, 26), c.expected, 1e-9);
    }
}

TEST(PanelGeometry, RingArcAndUsageFillClampTheirValue)
{
    struct Case {
        double value;
        double sweep;
        double fill;
    };
    for (const Case& c : {Case{1.5, 360, 200}, Case{-0.2, 0, 0}, Case{0.25, 90, 50}, Case{0, 0, 0}, Case{1, 360, 200}}) {
        SCOPED_TRACE(c.value);
        EXPECT_DOUBLE_EQ(PanelGeometry::ringSweepDegrees(c.value), c.sweep);
        EXPECT_DOUBLE_EQ(PanelGeometry::usageBarFill(c.value, 200), c.fill);
    }
}

TEST(PanelGeometry, RingFigureShrinksToFitButNoFurtherThanSeventyPercent)
{
    EXPECT_DOUBLE_EQ(PanelGeometry::shrinkFactor(30, 40, 0.7), 1);
    EXPECT_DOUBLE_EQ(PanelGeometry::shrinkFactor(50, 40, 0.7), 0.8);
    EXPECT_DOUBLE_EQ(PanelGeometry::shrinkFactor(100, 40, 0.7), 0.7);
}

TEST(PanelGeometry, StackedBarSegmentsTakeTheirShareWithGapsBetween)
{
    const QSizeF bar(200, 6);
    const QList<QRectF> shares = PanelGeometry::stackedBarRects({50, 25, 0}, 200, bar);
    ASSERT_EQ(shares.size(), 3);
    EXPECT_EQ(shares[0], QRectF(0, 0, 50, 6));
    EXPECT_EQ(shares[1], QRectF(51, 0, 25, 6));
    EXPECT_EQ(shares[2], QRectF(77, 0, 0, 6));

    // No total: every segment is empty but still keeps its gap.
    const QList<QRectF> empty = PanelGeometry::stackedBarRects({50, 25}, 0, bar);
    EXPECT_EQ(empty[0].width(), 0);
    EXPECT_EQ(empty[1], QRectF(1, 0, 0, 6));

    // More than the total: each is limited to the width and the clip cuts the rest.
    const QList<QRectF> over = PanelGeometry::stackedBarRects({150, 300}, 200, bar);
    EXPECT_EQ(over[0].width(), 150);
    EXPECT_EQ(over[1], QRectF(151, 0, 200, 6));
}

TEST(PanelGeometry, SparklineKeepsTheNewestSampleOnTheRightEdge)
{
    const QSizeF line(118, 26);
    QList<double> thirty(30, 0.5);
    const QList<QPointF> half = PanelGeometry::sparklinePoints(thirty, 60, line);
    ASSERT_EQ(half.size(), 30);
    EXPECT_DOUBLE_EQ(half.first().x(), 118 - 29.0 / 59 * 118);
    EXPECT_DOUBLE_EQ(half.last().x(), 118);
    EXPECT_DOUBLE_EQ(half.last().y(), 13);

    for (const int capacity : {1, 2}) {
        SCOPED_TRACE(capacity);
        const QList<QPointF> pair = PanelGeometry::sparklinePoints({1.7, -0.3}, capacity, line);
        EXPECT_EQ(pair[0], QPointF(0, 0));  // clamped to the top edge
        EXPECT_EQ(pair[1], QPointF(118, 26)); // clamped to the bottom edge
    }

    // Beyond the capacity the oldest lie left of the edge, to be clipped away.
    EXPECT_LT(PanelGeometry::sparklinePoints(QList<double>(5, 0), 3, line).first().x(), 0);
}
