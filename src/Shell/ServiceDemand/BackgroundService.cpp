#include "Shell/ServiceDemand/BackgroundService.h"

namespace Shell {

namespace {

struct Names {
    const char* raw;
    const char* shown;
};

constexpr Names names[] = {
    {"systemMonitor", "system monitor"},
    {"sensors", "sensors"},
    {"networkMonitor", "network monitor"},
    {"vpn", "VPN status"},
    {"battery", "battery reader"},
    {"accessoryBattery", "accessory battery"},
    {"disks", "disk monitor"},
    {"ports", "ports list"},
    {"recentFiles", "folder watcher"},
    {"clipboard", "clipboard monitor"},
    {"volumeMixer", "volume mixer"},
    {"displays", "display brightness"},
    {"menuBarSections", "tray divider"},
    {"timer", "timers"},
    {"inputSource", "input source watcher"},
    {"usb", "USB device list"},
    {"waterReminder", "water reminder schedule"},
};

} // namespace

const QList<BackgroundService>& BackgroundServices::all()
{
    static const QList<BackgroundService> services = [] {
        QList<BackgroundService> list;
        for (int i = 0; i < int(std::size(names)); ++i)
            list.append(static_cast<BackgroundService>(i));
        return list;
    }();
    return services;
}

QString BackgroundServices::rawValue(BackgroundService service)
{
    return QString::fromLatin1(names[static_cast<int>(service)].raw);
}

QString BackgroundServices::shownName(BackgroundService service)
{
    return QString::fromLatin1(names[static_cast<int>(service)].shown);
}

} // namespace Shell
