#include "App/ServiceDemandSources.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "UI/MainWindow/MainWindowController.h"

#include <gtest/gtest.h>

using S = Shell::BackgroundService;

// The settings ask for the battery section only; what the features tell
// decides the rest.
TEST(ServiceDemandSources, WhatFeaturesTellDecidesWhichContributedServicesStart)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    QList<Core::PanelSectionPreference> sections;
    for (const Core::PanelSectionPreference& preference : Core::PanelSectionPreference::defaults())
        sections.append({preference.section, preference.section == Core::PanelSection::battery});
    defaults.setPanelSections(sections);

    bool hasBattery = false;
    bool timerRunning = false;
    QStringList started;
    const auto service = [&](S id) {
        return Shell::FeatureLauncher::Control{[] { return false; },
                                               [&started, id] { started << Shell::BackgroundServices::rawValue(id); }, {}, {}};
    };
    Shell::Contributions contributions;
    contributions.add(Shell::Contributions::Service{S::battery, service(S::battery)});
    contributions.add(Shell::Contributions::PanelSection{.section = Core::PanelSection::battery, .isAvailable = [&] { return hasBattery; }});
    contributions.add(Shell::Contributions::Service{
        S::timer, service(S::timer), [&](Shell::ServiceDemandInputs& inputs) { inputs.timerHasActivity = timerRunning; }});
    // A feature with no service of its own: the readouts it shows need theirs.
    bool usbReadoutShown = false;
    contributions.add(Shell::Contributions::Service{S::usb, service(S::usb)});
    contributions.add(Shell::Contributions::DemandInput{[&](Shell::ServiceDemandInputs& inputs) {
        if (usbReadoutShown)
            inputs.menuBarModules.insert(Core::MenuBarModule::usbDevices);
    }});
    UI::MainWindowController mainWindow(contributions, {});
    App::ServiceDemandSources sources(defaults, mainWindow, contributions);
    Shell::FeatureLauncher launcher(contributions, [&] { return sources.current(); });

    launcher.reconcile();
    EXPECT_TRUE(started.isEmpty());

    hasBattery = true;
    timerRunning = true;
    launcher.reconcile();
    EXPECT_EQ(started, (QStringList{QStringLiteral("battery"), QStringLiteral("timer")}));

    started.clear();
    usbReadoutShown = true;
    launcher.reconcile();
    EXPECT_TRUE(started.contains(QStringLiteral("usb")));
}
