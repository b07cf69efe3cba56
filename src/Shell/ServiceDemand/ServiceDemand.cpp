#include "Shell/ServiceDemand/ServiceDemand.h"

#include <QStringList>

#include <algorithm>

namespace Shell {

using S = BackgroundService;
using M = Core::MenuBarModule;

QList<BackgroundService> ServiceDemand::services(Core::MenuBarModule module)
{
    switch (module) {
    case M::cpu:
    case M::memory:
    case M::gpu: return {S::systemMonitor};
    case M::battery:
    case M::batteryTime:
    case M::batteryTemperature: return {S::battery};
    case M::network: return {S::networkMonitor};
    case M::timer: return {S::timer};
    case M::inputSource: return {S::inputSource};
    case M::cpuTemperature:
    case M::gpuTemperature: return {S::sensors};
    case M::peripheralBattery: return {S::accessoryBattery};
    case M::diskUsage:
    case M::diskActivity: return {S::disks};
    case M::usbDevices: return {S::usb};
    case M::power: return {S::sensors, S::battery};
    }
    return {};
}

QSet<BackgroundService> ServiceDemand::needed(const ServiceDemandInputs& in)
{
    QSet<S> modules;
    for (M module : in.menuBarModules) {
        for (S service : services(module))
            modules.insert(service);
    }
    const auto section = [&](Core::PanelSection s) { return in.sections.contains(s); };
    const auto module = [&](S s) { return modules.contains(s); };

    QSet<S> result;
    const auto need = [&](S service, bool when) {
        if (when)
            result.insert(service);
    };
    need(S::systemMonitor, section(Core::PanelSection::system) || in.windowShowsSystem || module(S::systemMonitor)
                               || in.enabledThresholds.contains(QStringLiteral("cpu.high")));
    need(S::sensors, (in.sensorsEnabled && (in.windowShowsSystem || section(Core::PanelSection::system)))
                         || in.enabledThresholds.contains(QStringLiteral("temperature.high")) || module(S::sensors));
    need(S::networkMonitor, section(Core::PanelSection::network) || in.windowShowsSystem || module(S::networkMonitor));
    need(S::vpn, section(Core::PanelSection::network));
    need(S::battery, section(Core::PanelSection::battery) || module(S::battery));
    need(S::accessoryBattery, section(Core::PanelSection::battery) || module(S::accessoryBattery));
    need(S::disks, section(Core::PanelSection::disks) || module(S::disks));
    need(S::ports, section(Core::PanelSection::devServers));
    need(S::recentFiles, section(Core::PanelSection::files));
    need(S::clipboard, in.clipboardHistoryEnabled && section(Core::PanelSection::clipboard));
    need(S::volumeMixer, section(Core::PanelSection::volume));
    need(S::displays, section(Core::PanelSection::displays));
    need(S::menuBarSections, in.menuBarSectionsEnabled);
    need(S::timer, section(Core::PanelSection::timer) || module(S::timer) || in.timerHasActivity);
    need(S::inputSource, module(S::inputSource) || in.inputSourceShowsHUD);
    need(S::usb, module(S::usb));
    need(S::waterReminder, in.waterReminderEnabled);
    return result;
}

QList<BackgroundService> ServiceDemand::ordered(const QSet<BackgroundService>& services)
{
    QList<S> list(services.begin(), services.end());
    std::sort(list.begin(), list.end());
    return list;
}

namespace {

QString keepsRunning(const QList<BackgroundService>& services)
{
    QStringList names;
    for (S service : services)
        names.append(BackgroundServices::shownName(service));
    return QStringLiteral("Keeps running: ") + names.join(QStringLiteral(", "));
}

} // namespace

QString ServiceDemand::keptRunningLine(Core::MenuBarModule module)
{
    return keepsRunning(services(module));
}

QList<BackgroundService> ServiceDemand::keptRunning(Core::PanelSection section, const ServiceDemandInputs& inputs)
{
    ServiceDemandInputs alone = inputs;
    alone.sections = {section};
    alone.menuBarModules.clear();
    alone.enabledThresholds.clear();
    alone.windowShowsSystem = false;
    alone.menuBarSectionsEnabled = false;
    ServiceDemandInputs without = alone;
    without.sections.clear();
    return ordered(needed(alone) - needed(without));
}

QString ServiceDemand::keptRunningLine(Core::PanelSection section, const ServiceDemandInputs& inputs)
{
    const QList<S> services = keptRunning(section, inputs);
    return services.isEmpty() ? QStringLiteral("Nothing until opened") : keepsRunning(services);
}

std::optional<double> ServiceDemand::startInterval(BackgroundService service, std::optional<double> stored)
{
    const auto clampedOr = [&](double fallback, double lowest, double highest) {
        if (!stored || *stored <= 0)
            return fallback;
        return std::clamp(*stored, lowest, highest);
    };
    switch (service) {
    case S::systemMonitor: return 2.0;
    case S::sensors: return clampedOr(5, 2, 30);
    case S::networkMonitor: return clampedOr(1, 0.5, 5);
    case S::vpn: return 3.0;
    case S::battery: return 10.0;
    case S::accessoryBattery: return 60.0;
    case S::disks: return clampedOr(2, 1, 10);
    case S::ports: return 3.0;
    case S::volumeMixer: return 2.0;
    case S::displays: return 5.0;
    default: return std::nullopt;
    }
}

} // namespace Shell
