#include "Features/Windows/WindowGeometry.h"
#include "Features/Windows/WindowPosition.h"

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

const QRectF laptop{0, 0, 1440, 875};

TEST(WindowPositionTest, FramesAreUnroundedAndYUp)
{
    struct Case {
        WindowPosition position;
        QRectF expected;
    };
    const Case cases[] = {
        {WindowPosition::leftThird, {0, 0, 480, 875}},
        {WindowPosition::rightTwoThirds, {480, 0, 960, 875}},
        {WindowPosition::topRight, {720, 437.5, 720, 437.5}},
        {WindowPosition::bottomHalf, {0, 0, 1440, 437.5}},
        {WindowPosition::maximise, laptop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPositions::frame(c.position, laptop, {}), c.expected)
            << WindowPositions::rawValue(c.position).toStdString();
}

TEST(WindowPositionTest, CentreCapsTheWindowToTheVisibleFrame)
{
    EXPECT_EQ(WindowPositions::frame(WindowPosition::centre, {0, 25, 1440, 875}, {300, 300, 2000, 500}),
              QRectF(0, 212.5, 1440, 500));
}

TEST(WindowPositionTest, NearestMatchesWithinToleranceInclusiveAndNeverCentre)
{
    EXPECT_EQ(WindowPositions::nearest({8, 0, 720, 875}, laptop, 8.0), WindowPosition::leftHalf);
    EXPECT_EQ(WindowPositions::nearest({8.01, 0, 720, 875}, laptop, 8.0), std::nullopt);
    EXPECT_EQ(WindowPositions::nearest(laptop, laptop, 8.0), WindowPosition::maximise);
    EXPECT_EQ(WindowPositions::nearest({420, 237.5, 600, 400}, laptop, 8.0), std::nullopt);
    // A frame that matches several positions is the earliest of them.
    const QRectF wideTolerance{0, 0, 720, 875};
    EXPECT_EQ(WindowPositions::nearest(wideTolerance, laptop, 800.0), WindowPosition::leftHalf);
}

TEST(WindowPositionTest, RawValuesRoundTripAndUnknownNamesAreNone)
{
    EXPECT_EQ(WindowPositions::all().size(), 15);
    for (WindowPosition position : WindowPositions::all())
        EXPECT_EQ(WindowPositions::fromRawValue(WindowPositions::rawValue(position)), position);
    EXPECT_EQ(WindowPositions::fromRawValue(QStringLiteral("middle")), std::nullopt);
    EXPECT_EQ(WindowPositions::title(WindowPosition::maximise), QStringLiteral("Fill the screen"));
}

TEST(WindowGeometryTest, ScreenContainingPrefersTheLargerShareAndKeepsTiesFirst)
{
    const QList<DisplayArea> screens{{{0, 0, 1000, 800}, {0, 0, 1000, 780}},
                                     {{1000, 0, 1000, 800}, {1000, 0, 1000, 780}}};
    EXPECT_EQ(WindowGeometry::screenContaining({900, 0, 200, 100}, screens), 0);
    EXPECT_EQ(WindowGeometry::screenContaining({950, 0, 200, 100}, screens), 1);
    EXPECT_EQ(WindowGeometry::screenContaining({5000, 5000, 10, 10}, screens), 0);
    EXPECT_EQ(WindowGeometry::screenContaining({0, 0, 10, 10}, {}), std::nullopt);
}

TEST(WindowGeometryTest, ProportionalFrameScalesCapsAndPushesInside)
{
    const QRectF target{1440, 0, 2560, 1415};
    EXPECT_EQ(WindowGeometry::proportionalFrame({0, 0, 720, 875}, laptop, target), QRectF(1440, 0, 1280, 1415));
    // Taller than the target once scaled, and low enough to stick out below.
    const QRectF tall = WindowGeometry::proportionalFrame({0, -100, 720, 1000}, laptop, target);
    EXPECT_EQ(tall.height(), 1415);
    EXPECT_EQ(tall.y(), 0);
    // Sticking out on the right is pushed back in.
    const QRectF right = WindowGeometry::proportionalFrame({1000, 0, 720, 400}, laptop, target);
    EXPECT_DOUBLE_EQ(right.x() + right.width(), 4000);
    EXPECT_EQ(WindowGeometry::proportionalFrame({0, 0, 10, 10}, {0, 0, 0, 875}, target), target);
}

} // namespace
