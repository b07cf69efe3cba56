#include "Features/SystemMonitor/Page/SystemPageActivity.h"
#include "Features/SystemMonitor/Page/SystemPageLayout.h"

#include <QStringList>

#include <gtest/gtest.h>

using Features::SystemMonitor::SystemPageActivity;
using Features::SystemMonitor::SystemPageLayout;

TEST(SystemPageLayout, FourColumnsFrom800PointsElseTwo)
{
    const struct {
        double width;
        int columns;
    } cases[] = {{0, 2}, {640, 2}, {799.9, 2}, {800, 4}, {1400, 4}};
    for (const auto& entry : cases)
        EXPECT_EQ(SystemPageLayout::columns(entry.width), entry.columns) << entry.width;
}

TEST(SystemPageActivity, ReadingsAndTheUSBConsumerFollowThePageAndItsWindow)
{
    bool running = false;
    QStringList calls;
    SystemPageActivity activity({
        [&] { return running; },
        [&] {
            running = true;
            calls.append(QStringLiteral("start"));
        },
        [&] {
            running = false;
            calls.append(QStringLiteral("stop"));
        },
        [&](bool active) { calls.append(active ? QStringLiteral("usb on") : QStringLiteral("usb off")); },
    });

    activity.pageAppeared();
    EXPECT_EQ(calls, (QStringList{"start", "usb on"}));

    calls.clear();
    activity.windowVisibilityChanged(true); // a second report while running restarts nothing
    EXPECT_EQ(calls, QStringList{"usb on"});

    calls.clear();
    activity.windowVisibilityChanged(false);
    activity.windowVisibilityChanged(true);
    EXPECT_EQ(calls, (QStringList{"stop", "usb off", "start", "usb on"}));

    calls.clear();
    activity.pageDisappeared();
    EXPECT_EQ(calls, (QStringList{"stop", "usb off"}));
}
