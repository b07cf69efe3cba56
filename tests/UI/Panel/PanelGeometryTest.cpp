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
