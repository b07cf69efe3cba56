#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Platform/System/Fake/FakeApplicationLocationFacts.h"
#include "Support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

// The entry starts the executable the platform reports, in the person's
// autostart folder.
TEST(LaunchAtLoginFeature, TheEntryStartsTheExecutableThePlatformReports)
{
    TemporaryHome home;
    Platform::Fake::FakeApplicationLocationFacts location;
    location.executable = QStringLiteral("/opt/My Apps/tessary");
    Features::LaunchAtLogin::LaunchAtLoginFeature feature(location);

    Features::LaunchAtLogin::LaunchAtLogin& launchAtLogin = feature.launchAtLogin();
    EXPECT_EQ(&feature.launchAtLogin(), &launchAtLogin);
    EXPECT_EQ(launchAtLogin.entryPath(), home.path() + QStringLiteral("/autostart/tessary.desktop"));
    ASSERT_TRUE(launchAtLogin.setEnabled(true));
    QFile entry(launchAtLogin.entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains("\nExec=\"/opt/My Apps/tessary\"\n"));
}
