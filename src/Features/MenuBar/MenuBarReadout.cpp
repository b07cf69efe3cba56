#include "Features/MenuBar/MenuBarReadout.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/FixedDecimals.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Core/Settings/Records/MenuBarOptions.h"
#include "Features/MenuBar/MenuBarSnapshot.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace Features::MenuBar {

namespace {

using Core::MenuBarModule;

class ReadoutBuilder {
public:
    ReadoutBuilder(const QList<MenuBarModule>& modules)
        : m_chosen(modules.cbegin(), modules.cend())
    {
    }

    bool chosen(MenuBarModule module) const { return m_chosen.contains(module); }

    void add(MenuBarModule module, const QString& compact, const QString& title, const QString& value)
    {
        m_readout.compact.insert(module, compact);
        m_readout.lines.append({title, value});
    }

    void addHistory(MenuBarModule module, const QList<double>& values)
    {
        m_readout.histories.insert(module, MenuBarReadout::recent(values));
    }

    MenuBarReadout result() const { return m_readout; }

private:
    QSet<MenuBarModule> m_chosen;
    MenuBarReadout m_readout;
};

QString timerPrefix(MenuBarSnapshot::Timer::Kind kind)
{
    switch (kind) {
    case MenuBarSnapshot::Timer::Kind::countdown: return {};
    case MenuBarSnapshot::Timer::Kind::focus: return QStringLiteral("Focus ");
    case MenuBarSnapshot::Timer::Kind::shortBreak:
    case MenuBarSnapshot::Timer::Kind::longBreak: return QStringLiteral("Break ");
    }
    return {};
}

QString timerLineTitle(const MenuBarSnapshot::Timer& timer)
{
    switch (timer.kind) {
    case MenuBarSnapshot::Timer::Kind::countdown: return timer.title;
    case MenuBarSnapshot::Timer::Kind::focus: return QStringLiteral("Focus");
    case MenuBarSnapshot::Timer::Kind::shortBreak: return QStringLiteral("Break");
    case MenuBarSnapshot::Timer::Kind::longBreak: return QStringLiteral("Long break");
    }
    return timer.title;
}

QString memoryCompact(const MenuBarSnapshot::Memory& memory, Core::MenuBarMemoryStyle style, const QString& percent)
{
    switch (style) {
    case Core::MenuBarMemoryStyle::percent: return percent;
    case Core::MenuBarMemoryStyle::used: return Base::ByteFormatting::memorySize(memory.used);
    case Core::MenuBarMemoryStyle::pressure: return memory.pressure;
    }
    return percent;
}

void addSystemReadings(ReadoutBuilder& builder, const MenuBarSnapshot& snapshot, const Core::MenuBarOptions& options,
                       TemperatureUnit unit)
{
    if (snapshot.cpu) {
        const QString text = MenuBarReadout::percent(*snapshot.cpu);
        builder.add(MenuBarModule::cpu, text, QStringLiteral("CPU"), text);
        builder.addHistory(MenuBarModule::cpu, snapshot.cpuHistory);
    }
    if (snapshot.memory) {
        const auto& memory = *snapshot.memory;
        const QString percent = MenuBarReadout::percent(double(memory.used) / double(std::max<quint64>(memory.total, 1)));
        builder.add(MenuBarModule::memory, memoryCompact(memory, options.memory, percent), QStringLiteral("Memory"),
                    percent + QStringLiteral("  ") + Base::ByteFormatting::memorySize(memory.used));
        builder.addHistory(MenuBarModule::memory, snapshot.memoryHistory);
    }
    if (snapshot.gpu && builder.chosen(MenuBarModule::gpu)) {
        const QString text = MenuBarReadout::percent(*snapshot.gpu);
        builder.add(MenuBarModule::gpu, QStringLiteral("GPU ") + text, QStringLiteral("GPU"), text);
        builder.addHistory(MenuBarModule::gpu, snapshot.gpuHistory);
    }
    const auto addTemperature = [&](MenuBarModule module, const MenuBarSnapshot::Sensor& sensor, const QString& prefix,
                                    const QString& title) {
        const auto text = MenuBarFormat::temperature(sensor, unit);
        if (builder.chosen(module) && text)
            builder.add(module, prefix + *text, title, MenuBarFormat::temperatureLine(sensor, unit).value_or(QString()));
    };
    addTemperature(MenuBarModule::cpuTemperature, snapshot.cpuTemperature, QStringLiteral("CPU "),
                   QStringLiteral("CPU temperature"));
    addTemperature(MenuBarModule::gpuTemperature, snapshot.gpuTemperature, QStringLiteral("GPU "),
                   QStringLiteral("GPU temperature"));
}

void addBatteryReadings(ReadoutBuilder& builder, const MenuBarSnapshot& snapshot, TemperatureUnit unit)
{
    if (!snapshot.battery)
        return;
    const auto& battery = *snapshot.battery;
    const QString percent = QString::number(battery.percentage) + u'%';
    builder.add(MenuBarModule::battery, percent, QStringLiteral("Battery"), percent + QStringLiteral("  ") + battery.stateLabel);
    if (const auto time = MenuBarFormat::batteryTime(battery); time && builder.chosen(MenuBarModule::batteryTime))
        builder.add(MenuBarModule::batteryTime, QStringLiteral("Batt ") + *time,
                    battery.isCharging ? QStringLiteral("Time until charged") : QStringLiteral("Time remaining"), *time);
    const MenuBarSnapshot::Sensor sensor = battery.temperatureCelsius
                                               ? MenuBarSnapshot::Sensor::value(*battery.temperatureCelsius)
                                               : MenuBarSnapshot::Sensor::absent();
    if (const auto text = MenuBarFormat::temperature(sensor, unit); text && builder.chosen(MenuBarModule::batteryTemperature))
        builder.add(MenuBarModule::batteryTemperature, QStringLiteral("Batt ") + *text, QStringLiteral("Battery temperature"),
                    MenuBarFormat::temperatureLine(sensor, unit).value_or(QString()));
}

void addDeviceReadings(ReadoutBuilder& builder, const MenuBarSnapshot& snapshot, const Core::MenuBarOptions& options)
{
    if (snapshot.peripherals && builder.chosen(MenuBarModule::peripheralBattery)) {
        if (const auto accessory = MenuBarFormat::peripheral(*snapshot.peripherals, options.peripheralID)) {
            const QString percent = QString::number(accessory->percent) + u'%';
            builder.add(MenuBarModule::peripheralBattery, MenuBarFormat::shortName(accessory->name) + u' ' + percent,
                        accessory->name, percent);
        }
    }
    if (snapshot.network)
        builder.add(MenuBarModule::network, MenuBarFormat::network(*snapshot.network, options.network),
                    QStringLiteral("Network"), MenuBarFormat::network(*snapshot.network, Core::MenuBarNetworkStyle::both));
    if (snapshot.startupDisk && builder.chosen(MenuBarModule::diskUsage)) {
        const auto& disk = *snapshot.startupDisk;
        const auto atLeastZero = [](qint64 bytes) { return bytes < 0 ? quint64(0) : quint64(bytes); };
        builder.add(MenuBarModule::diskUsage, MenuBarFormat::diskUsage(disk, options.disk), QStringLiteral("Disk space"),
                    Base::ByteFormatting::size(atLeastZero(disk.freeBytes)) + QStringLiteral(" free of ")
                        + Base::ByteFormatting::size(atLeastZero(disk.totalBytes)));
    }
    if (snapshot.startupDisk && snapshot.startupDisk->readBytesPerSecond && snapshot.startupDisk->writeBytesPerSecond
        && builder.chosen(MenuBarModule::diskActivity)) {
        const QString text = QStringLiteral("R ") + Base::ByteFormatting::rate(*snapshot.startupDisk->readBytesPerSecond)
                             + QStringLiteral("  W ") + Base::ByteFormatting::rate(*snapshot.startupDisk->writeBytesPerSecond);
        builder.add(MenuBarModule::diskActivity, text, QStringLiteral("Disk activity"), text);
    }
    if (snapshot.usbCount && builder.chosen(MenuBarModule::usbDevices))
        builder.add(MenuBarModule::usbDevices, QStringLiteral("USB ") + QString::number(*snapshot.usbCount),
                    QStringLiteral("USB devices"), QString::number(*snapshot.usbCount) + QStringLiteral(" connected"));
    if (const auto power = MenuBarFormat::power(snapshot.battery, snapshot.systemPower);
        power && builder.chosen(MenuBarModule::power))
        builder.add(MenuBarModule::power, *power, QStringLiteral("Power"), *power);
}

void addPersonalReadings(ReadoutBuilder& builder, const MenuBarSnapshot& snapshot)
{
    if (snapshot.timer)
        builder.add(MenuBarModule::timer, timerPrefix(snapshot.timer->kind) + snapshot.timer->clock,
                    timerLineTitle(*snapshot.timer), snapshot.timer->clock);
    if (snapshot.inputSource)
        builder.add(MenuBarModule::inputSource, snapshot.inputSource->abbreviation, QStringLiteral("Input source"),
                    snapshot.inputSource->name);
}

} // namespace

MenuBarReadout MenuBarReadout::build(const MenuBarSnapshot& snapshot, const QList<MenuBarModule>& modules,
                                     const Core::MenuBarOptions& options, TemperatureUnit unit)
{
    ReadoutBuilder builder(modules);
    addSystemReadings(builder, snapshot, options, unit);
    addBatteryReadings(builder, snapshot, unit);
    addDeviceReadings(builder, snapshot, options);
    addPersonalReadings(builder, snapshot);
    return builder.result();
}

QString MenuBarReadout::percent(double fraction)
{
    if (!std::isfinite(fraction))
        return QStringLiteral("—");
    double whole = std::round(fraction * 100.0);
    if (whole == 0)
        whole = 0; // no "-0%"
    return Base::FixedDecimals::text(whole, 0) + u'%';
}

QList<double> MenuBarReadout::recent(const QList<double>& values)
{
    QList<double> result = values.mid(std::max<qsizetype>(0, values.size() - historyLength));
    for (double& value : result)
        value = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    return result;
}

QString MenuBarReadout::stateLabel(bool isCharging, bool onAdapter, int percentage)
{
    if (isCharging)
        return QStringLiteral("Charging");
    if (onAdapter && percentage > 99)
        return QStringLiteral("Charged");
    if (onAdapter)
        return QStringLiteral("Plugged in, not charging");
    return QStringLiteral("On battery");
}

} // namespace Features::MenuBar
