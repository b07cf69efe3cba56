#include "Features/Uninstaller/AppSplitBar.h"

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

AppFootprint splitFootprint(std::optional<qint64> bundle, qint64 outside)
{
    AppFootprint footprint;
    footprint.desktopID = QStringLiteral("org.example.A");
    footprint.bundleBytes = bundle;
    footprint.outsideBytes = outside;
    return footprint;
}

} // namespace

TEST(AppSplitBar, ScalesToTheLargestAppAndSplitsInsideFromOutside)
{
    EXPECT_EQ(AppSplitBar::largest({}), 1);
    EXPECT_EQ(AppSplitBar::largest({{QStringLiteral("/a"), splitFootprint(1, 0)}}), 1);
    EXPECT_EQ(AppSplitBar::largest({{QStringLiteral("/a"), splitFootprint(300, 100)}, {QStringLiteral("/b"), splitFootprint(std::nullopt, 50)}}), 400);

    const struct {
        std::optional<AppFootprint> footprint;
        AppSplitBar bar;
    } cases[] = {
        {splitFootprint(300, 100), {112.5, 37.5}},
        {splitFootprint(std::nullopt, 200), {0, 75}},
        {splitFootprint(0, 0), {}},
        {std::nullopt, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppSplitBar::of(c.footprint, 400, 150), c.bar);
}
