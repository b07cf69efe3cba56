#include "Features/LaunchAtLogin/LaunchAtLoginControl.h"

#include "Features/LaunchAtLogin/LaunchAtLogin.h"
#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"
#include "Features/LaunchAtLogin/LaunchAtLoginSwitch.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/System/Fake/FakeApplicationLocationFacts.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/ControlRows.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

using Features::LaunchAtLogin::LaunchAtLogin;

// Second in the System group, in the Controls view only; the entry is
// written off the GUI thread while the switch already answers as asked.
TEST(LaunchAtLoginControl, OnlyTheControlsViewShowsItAndItWritesTheEntryOffTheGuiThread)
{
    TemporaryHome home;
    FeatureTestContext features;
    Platform::Fake::FakeApplicationLocationFacts location;
    location.executable = QStringLiteral("/opt/tessary/tessary");
    auto& feature = features.install<Features::LaunchAtLogin::LaunchAtLoginFeature>(location);
    const Shell::ControlCatalogue catalogue(features.contributions());
    EXPECT_EQ(findControl(catalogue.groups(false), QStringLiteral("launchAtLogin")), nullptr);

    const auto control = [&] {
        const QList<Shell::ControlGroup> groups = catalogue.groups(true);
        const Shell::Control* found = findControl(groups, QStringLiteral("launchAtLogin"));
        return found ? *found : Shell::Control{};
    };
    EXPECT_EQ(rowOf(control()), (ControlRow{"launchAtLogin", "Start Tessary at login",
                                            "An autostart entry; the desktop's startup settings show it too.", "power"}));
    EXPECT_EQ(control().requirement, std::nullopt);
    const Shell::Control off = control();
    EXPECT_FALSE(off.isOn());

    off.setOn(true);
    // Made before the change, it keeps the state it read.
    EXPECT_FALSE(off.isOn());
    EXPECT_TRUE(control().isOn());
    ASSERT_TRUE(eventually([&] { return !feature.loginSwitch().isWriting(); }));
    EXPECT_TRUE(QFile::exists(feature.launchAtLogin().entryPath()));
    EXPECT_EQ(feature.launchAtLogin().state(), LaunchAtLogin::State::on);
    EXPECT_TRUE(control().isOn());

    control().setOn(false);
    ASSERT_TRUE(eventually([&] { return !feature.loginSwitch().isWriting(); }));
    EXPECT_FALSE(QFile::exists(feature.launchAtLogin().entryPath()));
    EXPECT_FALSE(control().isOn());
}
