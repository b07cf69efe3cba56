#include "Features/WaterReminder/WaterPerformance.h"
#include "Features/WaterReminder/WaterReminderSettingsText.h"

#include <gtest/gtest.h>

using namespace Features::WaterReminder;

TEST(WaterPerformance, LastsByScreenWidthOrSixSecondsCalm)
{
    EXPECT_DOUBLE_EQ(WaterPerformance::durationFor(1440, false), 14);
    EXPECT_NEAR(WaterPerformance::durationFor(2304, false), 14 + 3 * 704.0 / 1400, 1e-12);
    EXPECT_DOUBLE_EQ(WaterPerformance::durationFor(3440, false), 17);
    EXPECT_DOUBLE_EQ(WaterPerformance::durationFor(3440, true), 6);
}

TEST(WaterPerformance, ThePanelWalksAlongTheBottomAndGrowsAroundItsCentreForTheBubble)
{
    const QRectF visible(0, 0, 1440, 870);
    WaterCharacterPose pose;
    pose.travel = 0;
    EXPECT_EQ(WaterPerformance::panelFrame(visible, pose), QRect(-112, 740, 112, 130));
    pose.travel = 1;
    EXPECT_EQ(WaterPerformance::panelFrame(visible, pose), QRect(1440, 740, 112, 130));
    pose.travel = 0.5;
    const QRect small = WaterPerformance::panelFrame(visible, pose);
    pose.bubble = 0.02;
    const QRect large = WaterPerformance::panelFrame(visible, pose);
    EXPECT_EQ(large.size(), QSize(132, 160));
    EXPECT_EQ(large.bottom(), small.bottom());
    EXPECT_EQ(large.center().x(), small.center().x());
    // No screen at all: the track of a 1440 x 900 rectangle at the origin.
    pose.bubble = 0;
    EXPECT_EQ(WaterPerformance::panelFrame(QRectF(0, 0, 1440, 900), pose), QRect(664, 770, 112, 130));
}

TEST(WaterPerformance, LeavingKeepsItsFirstExitAndTheCalmOneFadesWhereItStands)
{
    WaterPerformance calm(6, true);
    calm.advance(3);
    const WaterCharacterPose standing = *calm.currentPose();
    EXPECT_TRUE(calm.leave(standing, false));
    EXPECT_FALSE(calm.leave(standing, true));
    EXPECT_FALSE(calm.celebrates());
    calm.advance(0.225);
    const std::optional<WaterCharacterPose> fading = calm.currentPose();
    ASSERT_TRUE(fading);
    EXPECT_NEAR(fading->opacity, standing.opacity / 2, 1e-9);
    EXPECT_EQ(fading->travel, standing.travel);
    EXPECT_EQ(fading->bubble, 0);
    calm.advance(0.225);
    EXPECT_FALSE(calm.currentPose());

    WaterPerformance full(14, false);
    full.advance(13.99);
    EXPECT_TRUE(full.currentPose());
    full.advance(0.01);
    EXPECT_FALSE(full.currentPose());
}

TEST(WaterReminderSettingsText, IntervalsHoursAndFooter)
{
    const struct {
        int minutes;
        const char* title;
    } intervals[] = {{30, "30 minutes"}, {45, "45 minutes"}, {60, "1 hour"}, {90, "1 hour 30 minutes"}, {120, "2 hours"}};
    for (const auto& c : intervals)
        EXPECT_EQ(WaterReminderSettingsText::intervalTitle(c.minutes), QString::fromUtf8(c.title));
    EXPECT_EQ(WaterReminderSettingsText::hourTitle(24), QStringLiteral("24:00"));
    EXPECT_EQ(WaterReminderSettingsText::hourTitle(9), QStringLiteral("09:00")) << "the test locale, C, without its seconds";
    const QString plain = WaterReminderSettingsText::footer(9, 21);
    EXPECT_TRUE(plain.contains(QStringLiteral("nobody has touched the computer for five minutes")));
    EXPECT_TRUE(plain.endsWith(QStringLiteral("Show It Now is a preview.")));
    EXPECT_TRUE(WaterReminderSettingsText::footer(8, 8).endsWith(QStringLiteral(" The same hour for both means all day.")));
    EXPECT_TRUE(WaterReminderSettingsText::footer(22, 6).endsWith(QStringLiteral(" These hours run past midnight.")));
}
