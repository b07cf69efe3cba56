#include "Shell/ServiceDemand/ServiceDemand.h"

#include <gtest/gtest.h>

using S = Shell::BackgroundService;

namespace {

QList<S> neededFor(const Shell::ServiceDemandInputs& inputs)
{
    return Shell::ServiceDemand::ordered(Shell::ServiceDemand::needed(inputs));
}

} // namespace

TEST(ServiceDemand, EachInputNeedsItsServices)
{
    struct Case {
        const char* what;
        Shell::ServiceDemandInputs inputs;
        QList<S> needed;
    };
    const auto with = [](auto change) {
        Shell::ServiceDemandInputs inputs;
        change(inputs);
        return inputs;
    };
    const Case cases[] = {
        {"nothing on", {}, {}},
        {"system section", with([](auto& i) { i.sections = {Core::PanelSection::system}; }), {S::systemMonitor}},
        {"system section with sensors on", with([](auto& i) { i.sections = {Core::PanelSection::system}; i.sensorsEnabled = true; }),
         {S::systemMonitor, S::sensors}},
        {"sensor switch alone", with([](auto& i) { i.sensorsEnabled = true; }), {}},
        {"System page with sensors on", with([](auto& i) { i.windowShowsSystem = true; i.sensorsEnabled = true; }),
         {S::systemMonitor, S::sensors, S::networkMonitor}},
        {"temperature threshold", with([](auto& i) { i.enabledThresholds = {QStringLiteral("temperature.high")}; }), {S::sensors}},
        {"cpu threshold", with([](auto& i) { i.enabledThresholds = {QStringLiteral("cpu.high")}; }), {S::systemMonitor}},
        {"power readout", with([](auto& i) { i.menuBarModules = {Core::MenuBarModule::power}; }), {S::sensors, S::battery}},
        {"network section", with([](auto& i) { i.sections = {Core::PanelSection::network}; }), {S::networkMonitor, S::vpn}},
        {"battery section", with([](auto& i) { i.sections = {Core::PanelSection::battery}; }), {S::battery, S::accessoryBattery}},
        {"history switch alone", with([](auto& i) { i.clipboardHistoryEnabled = true; }), {}},
        {"clipboard section and history", with([](auto& i) { i.sections = {Core::PanelSection::clipboard}; i.clipboardHistoryEnabled = true; }),
         {S::clipboard}},
        {"dev servers, files, volume, displays", with([](auto& i) {
             i.sections = {Core::PanelSection::devServers, Core::PanelSection::files, Core::PanelSection::volume, Core::PanelSection::displays};
         }),
         {S::ports, S::recentFiles, S::volumeMixer, S::displays}},
        {"switches", with([](auto& i) { i.menuBarSectionsEnabled = i.timerHasActivity = i.inputSourceShowsHUD = i.waterReminderEnabled = true; }),
         {S::menuBarSections, S::timer, S::inputSource, S::waterReminder}},
        {"readouts", with([](auto& i) {
             i.menuBarModules = {Core::MenuBarModule::gpu, Core::MenuBarModule::peripheralBattery, Core::MenuBarModule::diskActivity, Core::MenuBarModule::usbDevices};
         }),
         {S::systemMonitor, S::accessoryBattery, S::disks, S::usb}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(neededFor(c.inputs), c.needed) << c.what;
}

TEST(ServiceDemand, LinesExplainWhatReadoutsAndSectionsKeepRunning)
{
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::MenuBarModule::power), QStringLiteral("Keeps running: sensors, battery reader"));
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::MenuBarModule::cpu), QStringLiteral("Keeps running: system monitor"));

    Shell::ServiceDemandInputs inputs;
    inputs.sensorsEnabled = true;
    inputs.sections = {Core::PanelSection::network}; // other sections do not count
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::PanelSection::system, inputs), QStringLiteral("Keeps running: system monitor, sensors"));
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::PanelSection::clipboard, inputs), QStringLiteral("Nothing until opened"));
    inputs.clipboardHistoryEnabled = true;
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::PanelSection::clipboard, inputs), QStringLiteral("Keeps running: clipboard monitor"));
    inputs.timerHasActivity = true;
    EXPECT_EQ(Shell::ServiceDemand::keptRunningLine(Core::PanelSection::timer, inputs), QStringLiteral("Nothing until opened"));
}

TEST(ServiceDemand, PollIntervalsAreClampedWithDefaults)
{
    struct Case {
        S service;
        std::optional<double> stored;
        double interval;
    } cases[] = {
        {S::sensors, 1, 2}, {S::sensors, 60, 30}, {S::sensors, 0, 5}, {S::sensors, std::nullopt, 5}, {S::sensors, 7, 7},
        {S::networkMonitor, 0.1, 0.5}, {S::networkMonitor, -3, 1}, {S::networkMonitor, 9, 5},
        {S::disks, 0, 2}, {S::disks, 11, 10}, {S::systemMonitor, 9, 2}, {S::accessoryBattery, std::nullopt, 60},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shell::ServiceDemand::startInterval(c.service, c.stored), c.interval) << Shell::BackgroundServices::rawValue(c.service).toStdString();
    EXPECT_FALSE(Shell::ServiceDemand::startInterval(S::clipboard));
}
