#include "Features/Camera/CameraPaletteRow.h"

#include <gtest/gtest.h>

using Features::Camera::CameraPaletteRow;

TEST(CameraPaletteRow, TitledByWhatShowsAtOpeningAndRunByWhatShowsThen)
{
    bool shown = true;
    QStringList calls;
    const CameraPaletteRow::Preview preview{[&shown] { return shown; },
                                            [&] {
                                                calls.append("show");
                                                shown = true;
                                            },
                                            [&] {
                                                calls.append("close");
                                                shown = false;
                                            }};
    const Shell::Action showing = CameraPaletteRow::row(preview);
    EXPECT_EQ(showing.title(), "Close Camera Preview");
    showing.run()();
    EXPECT_EQ(CameraPaletteRow::row(preview).title(), "Show Camera Preview");
    // The row made while it showed opens it again once it was closed meanwhile.
    showing.run()();
    EXPECT_EQ(calls, (QStringList{"close", "show"}));
}
