#pragma once

#include <QList>
#include <QString>

namespace Shell {

// The services that run only while something the person switched on needs
// them, in the order of every list built from them.
enum class BackgroundService {
    systemMonitor, sensors, networkMonitor, vpn, battery, accessoryBattery, disks, ports, recentFiles,
    clipboard, volumeMixer, displays, menuBarSections, timer, inputSource, usb, waterReminder,
};

class BackgroundServices {
public:
    static const QList<BackgroundService>& all();
    static QString rawValue(BackgroundService service);
    // The name shown to the person ("system monitor").
    static QString shownName(BackgroundService service);
};

} // namespace Shell
