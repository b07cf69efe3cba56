#include "Features/LaunchAtLogin/LaunchAtLoginSetting.h"

#include "Platform/Fake/FakeBackends.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::LaunchAtLogin::LaunchAtLogin;
using Features::LaunchAtLogin::LaunchAtLoginSetting;

TEST(LaunchAtLoginSetting, FollowsTheEntryAndActsOnlyOnADifference)
{
    QTemporaryDir home;
    LaunchAtLogin launchAtLogin(home.filePath(QStringLiteral("autostart")), QStringLiteral("/usr/bin/tessary"));
    LaunchAtLoginSetting setting(launchAtLogin);
    EXPECT_FALSE(setting.isOn());
    EXPECT_EQ(setting.state(), LaunchAtLogin::State::off);

    setting.set(true);
    EXPECT_TRUE(setting.isOn());
    EXPECT_EQ(setting.state(), LaunchAtLogin::State::on);
    EXPECT_FALSE(setting.error());
    EXPECT_EQ(LaunchAtLoginSetting(launchAtLogin).isOn(), true);

    // Already so on disk: the switch shows it, and nothing is done, not
    // even the state read again.
    ASSERT_TRUE(launchAtLogin.setEnabled(false));
    setting.set(false);
    EXPECT_FALSE(setting.isOn());
    EXPECT_EQ(setting.state(), LaunchAtLogin::State::on);
    EXPECT_FALSE(QFile::exists(launchAtLogin.entryPath()));
}

TEST(LaunchAtLoginSetting, AFailureTurnsTheSwitchBackAndSaysWhy)
{
    QTemporaryDir home;
    // A file where the autostart folder should be: nothing can be written.
    const QString folder = home.filePath(QStringLiteral("autostart"));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LaunchAtLogin launchAtLogin(folder, QStringLiteral("/usr/bin/tessary"));
    LaunchAtLoginSetting setting(launchAtLogin);

    setting.set(true);
    EXPECT_FALSE(setting.isOn());
    EXPECT_EQ(setting.state(), LaunchAtLogin::State::off);
    EXPECT_EQ(setting.error(), QStringLiteral("The autostart folder could not be created."));
    EXPECT_TRUE(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().contains(
        QStringLiteral("Launch at login failed: The autostart folder could not be created.")));

    QFile::remove(folder);
    setting.set(true);
    EXPECT_TRUE(setting.isOn());
    EXPECT_FALSE(setting.error());
}
