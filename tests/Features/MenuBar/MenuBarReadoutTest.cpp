#include "Features/MenuBar/MenuBarReadout.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/MenuBar/MenuBarSnapshot.h"

#include <gtest/gtest.h>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarFormat;
using Features::MenuBar::MenuBarReadout;
using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::TemperatureUnit;
using Sensor = MenuBarSnapshot::Sensor;

MenuBarReadout readoutOf(const MenuBarSnapshot& snapshot, const QList<MenuBarModule>& modules,
                         const Core::MenuBarOptions& options = {}, TemperatureUnit unit = TemperatureUnit::celsius)
{
    return MenuBarReadout::build(snapshot, modules, options, unit);
}

MenuBarSnapshot::Battery batteryReading(int percentage, bool charging, bool onBattery)
{
    MenuBarSnapshot::Battery battery;
    battery.percentage = percentage;
    battery.isCharging = charging;
    battery.isOnBattery = onBattery;
    battery.stateLabel = MenuBarReadout::stateLabel(charging, !onBattery, percentage);
    return battery;
}

TEST(MenuBarReadout, NothingReadGivesTheEmptyReadout)
{
    EXPECT_TRUE(readoutOf({}, Core::allCases<MenuBarModule>()).isEmpty());
}

TEST(MenuBarReadout, SystemReadingsListCpuAndMemoryEvenUnchosen)
{
    MenuBarSnapshot snapshot;
    snapshot.cpu = 0.425;
    snapshot.cpuHistory = QList<double>(60, 0.5);
    snapshot.cpuHistory.last() = 1.3;
    snapshot.memory = MenuBarSnapshot::Memory{quint64(8) << 30, 0, QStringLiteral("Caution")};
    snapshot.gpu = 0.5;

    const MenuBarReadout readout = readoutOf(snapshot, {});
    EXPECT_EQ(readout.compact.value(MenuBarModule::cpu), QStringLiteral("43%"));
    EXPECT_EQ(readout.histories.value(MenuBarModule::cpu).size(), 20);
    EXPECT_EQ(readout.histories.value(MenuBarModule::cpu).last(), 1.0);
    // A total of 0 counts as 1 byte.
    EXPECT_EQ(readout.lines.value(1), (MenuBarReadout::Line{"Memory", "858993459200%  8.0 GiB"}));
    EXPECT_FALSE(readout.compact.contains(MenuBarModule::gpu));

    Core::MenuBarOptions used;
    used.memory = Core::MenuBarMemoryStyle::used;
    EXPECT_EQ(readoutOf(snapshot, {MenuBarModule::gpu}, used).compact.value(MenuBarModule::memory), QStringLiteral("8.0 GiB"));
    EXPECT_EQ(readoutOf(snapshot, {MenuBarModule::gpu}).compact.value(MenuBarModule::gpu), QStringLiteral("GPU 50%"));
    snapshot.gpu.reset();
    EXPECT_FALSE(readoutOf(snapshot, {MenuBarModule::gpu}).histories.contains(MenuBarModule::gpu));
}

TEST(MenuBarReadout, TemperaturesFollowTheSensorAndTheUnit)
{
    MenuBarSnapshot snapshot;
    snapshot.cpuTemperature = Sensor::value(61.4);
    snapshot.gpuTemperature = Sensor::quiet();
    const QList<MenuBarModule> chosen{MenuBarModule::cpuTemperature, MenuBarModule::gpuTemperature};

    const MenuBarReadout celsius = readoutOf(snapshot, chosen);
    EXPECT_EQ(celsius.compact.value(MenuBarModule::cpuTemperature), QStringLiteral("CPU 61°"));
    EXPECT_EQ(celsius.lines.value(0), (MenuBarReadout::Line{"CPU temperature", "61 °C"}));
    EXPECT_EQ(celsius.compact.value(MenuBarModule::gpuTemperature), QStringLiteral("GPU —"));
    EXPECT_EQ(celsius.lines.value(1).value, QStringLiteral("—"));
    EXPECT_EQ(readoutOf(snapshot, chosen, {}, TemperatureUnit::fahrenheit).lines.value(0).value, QStringLiteral("143 °F"));

    snapshot.cpuTemperature = Sensor::absent();
    snapshot.gpuTemperature = Sensor::absent();
    EXPECT_TRUE(readoutOf(snapshot, chosen).isEmpty());
    EXPECT_EQ(Sensor::hottest({}), Sensor::absent());
    EXPECT_EQ(Sensor::hottest({std::nullopt}), Sensor::quiet());
    EXPECT_EQ(Sensor::hottest({50.0, std::nullopt, 72.5}), Sensor::value(72.5));
}

TEST(MenuBarReadout, BatteryStatesTimesAndPower)
{
    struct Case {
        MenuBarSnapshot::Battery battery;
        QString line;
        std::optional<QString> time;
    };
    MenuBarSnapshot::Battery estimating = batteryReading(50, false, true);
    MenuBarSnapshot::Battery charging = batteryReading(50, true, false);
    charging.timeRemaining = 5400;
    const QList<Case> cases{
        {batteryReading(100, false, false), "100%  Charged", std::nullopt},
        {batteryReading(99, false, false), "99%  Plugged in, not charging", std::nullopt},
        {estimating, "50%  On battery", "Batt —"},
        {charging, "50%  Charging", "Batt 1:30"},
    };
    for (const Case& test : cases) {
        MenuBarSnapshot snapshot;
        snapshot.battery = test.battery;
        const MenuBarReadout readout = readoutOf(snapshot, {MenuBarModule::batteryTime});
        EXPECT_EQ(readout.lines.value(0).value, test.line);
        EXPECT_EQ(readout.compact.contains(MenuBarModule::batteryTime), test.time.has_value()) << test.line.toStdString();
        if (test.time) {
            EXPECT_EQ(readout.compact.value(MenuBarModule::batteryTime), *test.time);
        }
    }
    MenuBarSnapshot snapshot;
    snapshot.battery = charging;
    EXPECT_EQ(readoutOf(snapshot, {MenuBarModule::batteryTime}).lines.value(1).title, QStringLiteral("Time until charged"));

    // With the sensors stopped, power still comes from a battery on its own power.
    MenuBarSnapshot::Battery onBattery = batteryReading(40, false, true);
    onBattery.watts = 9.96;
    onBattery.temperatureCelsius = 30.6;
    snapshot.battery = onBattery;
    const MenuBarReadout readout = readoutOf(snapshot, {MenuBarModule::power, MenuBarModule::batteryTemperature});
    EXPECT_EQ(readout.compact.value(MenuBarModule::power), QStringLiteral("10.0 W"));
    EXPECT_EQ(readout.compact.value(MenuBarModule::batteryTemperature), QStringLiteral("Batt 31°"));
}

TEST(MenuBarFormat, PowerPercentAndTimeTexts)
{
    EXPECT_EQ(MenuBarFormat::power(std::nullopt, Sensor::value(10.4)), QStringLiteral("10 W"));
    EXPECT_EQ(MenuBarFormat::power(std::nullopt, Sensor::value(-3)), QStringLiteral("0.0 W"));
    EXPECT_EQ(MenuBarFormat::power(std::nullopt, Sensor::quiet()), QStringLiteral("—"));
    EXPECT_EQ(MenuBarFormat::power(std::nullopt, Sensor::absent()), std::nullopt);
    EXPECT_EQ(MenuBarReadout::percent(1.0), QStringLiteral("100%"));
    EXPECT_EQ(MenuBarReadout::percent(-0.001), QStringLiteral("0%"));
    EXPECT_EQ(MenuBarReadout::recent({-0.2, 0.4}), (QList<double>{0, 0.4}));
    MenuBarSnapshot::Battery battery = batteryReading(10, false, true);
    battery.timeRemaining = 59;
    EXPECT_EQ(MenuBarFormat::batteryTime(battery), QStringLiteral("0:00"));
}

TEST(MenuBarFormat, AccessoriesAndTheirShortNames)
{
    const QList<std::pair<QString, QString>> names{
        {"Ana's Keyboard", "Keyboard"},
        {QStringLiteral("Ana’s AirPods Pro"), "AirPods Pro"},
        {QStringLiteral("A's B’s Mouse"), QStringLiteral("B’s Mouse")},
        {"Twenty characters xx", QStringLiteral("Twenty char…")},
        {"Twelve chars", "Twelve chars"},
        {"  Spaced   name here ", QStringLiteral("Spaced   na…")},
    };
    for (const auto& [name, shown] : names)
        EXPECT_EQ(MenuBarFormat::shortName(name), shown) << name.toStdString();

    const QList<MenuBarSnapshot::Peripheral> accessories{{"1", "Mouse", 30}, {"2", "Keyboard", 30}, {"3", "Trackpad", 80}};
    EXPECT_EQ(MenuBarFormat::peripheral(accessories, std::nullopt)->id, QStringLiteral("2"));
    EXPECT_EQ(MenuBarFormat::peripheral(accessories, QStringLiteral("3"))->id, QStringLiteral("3"));
    EXPECT_EQ(MenuBarFormat::peripheral(accessories, QStringLiteral("9")), std::nullopt);

    MenuBarSnapshot snapshot;
    snapshot.peripherals = accessories;
    const MenuBarReadout readout = readoutOf(snapshot, {MenuBarModule::peripheralBattery});
    EXPECT_EQ(readout.compact.value(MenuBarModule::peripheralBattery), QStringLiteral("Keyboard 30%"));
    EXPECT_EQ(readout.lines.value(0), (MenuBarReadout::Line{"Keyboard", "30%"}));
}

TEST(MenuBarReadout, NetworkDiskUsbTimerAndInputLinesInStepOrder)
{
    MenuBarSnapshot snapshot;
    snapshot.network = MenuBarSnapshot::Network{2000, 500};
    snapshot.startupDisk = MenuBarSnapshot::Disk{1'000'000'000'000, -5, 1000, std::nullopt};
    snapshot.usbCount = 2;
    snapshot.timer = MenuBarSnapshot::Timer{"Tea", "4:59", MenuBarSnapshot::Timer::Kind::longBreak};
    snapshot.inputSource = MenuBarSnapshot::InputSource{"ABC", "English"};
    Core::MenuBarOptions options;
    options.network = Core::MenuBarNetworkStyle::up;
    options.disk = Core::MenuBarDiskStyle::free;
    const QList<MenuBarModule> chosen{MenuBarModule::usbDevices, MenuBarModule::diskActivity, MenuBarModule::diskUsage};

    const MenuBarReadout readout = readoutOf(snapshot, chosen, options);

    EXPECT_EQ(readout.compact.value(MenuBarModule::network), QStringLiteral("↑500 B/s"));
    EXPECT_EQ(readout.compact.value(MenuBarModule::diskUsage), QStringLiteral("Free 0 B"));
    EXPECT_FALSE(readout.compact.contains(MenuBarModule::diskActivity));
    EXPECT_EQ(readout.compact.value(MenuBarModule::timer), QStringLiteral("Break 4:59"));
    QStringList titles;
    for (const auto& line : readout.lines)
        titles.append(line.title + u'=' + line.value);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Network=↓2.0 KB/s  ↑500 B/s"), "Disk space=0 B free of 1.0 TB",
                                   "USB devices=2 connected", "Long break=4:59", "Input source=English"}));
    options.disk = Core::MenuBarDiskStyle::usedPercent;
    EXPECT_EQ(readoutOf(snapshot, chosen, options).compact.value(MenuBarModule::diskUsage), QStringLiteral("Disk 100%"));
}

} // namespace
