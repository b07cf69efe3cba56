#include "Features/Notifications/RecentNotificationsControl.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Notifications/NotificationsSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ControlRows.h"

#include <gtest/gtest.h>

using Features::Notifications::RecentNotificationsControl;

// Off when never set and kept out of the palette; a refused watch shows only
// while the switch is on, and switching writes the key and reconciles.
TEST(RecentNotificationsControl, WritesItsKeyAndSaysWhenTheBusRefusesTheWatch)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    int reconciles = 0;
    const auto make = [&](bool refused) {
        return RecentNotificationsControl::make(defaults.rules(), refused, [&] { ++reconciles; });
    };
    const Shell::Control control = make(true);
    EXPECT_EQ(rowOf(control), (ControlRow{"recentNotifications", "Keep recent notifications",
                                          "Reads each notification as it is sent and keeps the last few in memory, "
                                          "so one that vanished can be read again.",
                                          "bell.badge", false}));
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(control.requirement, std::nullopt);

    control.setOn(true);
    EXPECT_TRUE(defaults.rules().read(Features::Notifications::NotificationsSettings::mirrorEnabled));
    EXPECT_EQ(reconciles, 1);
    EXPECT_EQ(make(true).requirement, QStringLiteral("The session's message bus does not allow watching"));
    EXPECT_EQ(make(false).requirement, std::nullopt);
}
