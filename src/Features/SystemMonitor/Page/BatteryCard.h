#pragma once

#include "Features/Battery/BatteryInfo.h"
#include "Features/SystemMonitor/Page/SystemCardFace.h"
#include "Shell/Services/BusiestProcesses.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QObject;

namespace Features::SystemMonitor {

// The System page's battery card: the charge, its state, capacity, cycles
// and temperature, and the process drawing the most power.
class BatteryCard {
public:
    // What the process list says one process draws.
    using ProcessDraw = Shell::BusiestProcesses::Draw;
    // Where the process list comes from: its latest sample (none while
    // sampling is stopped), and a call back on each new one.
    struct ProcessFeed {
        std::function<std::optional<QList<ProcessDraw>>()> read;
        std::function<void(QObject* receiver, std::function<void()> changed)> watch;
    };
    struct Readings {
        std::optional<Battery::BatteryInfo> battery;
        bool batteryRead = false;
        // Nothing while process sampling is stopped.
        std::optional<QList<ProcessDraw>> processes;
    };

    static SystemCardFace face(const Readings& readings);
    static std::optional<QString> stateBadge(const std::optional<Battery::BatteryInfo>& battery);
    static QString stateLine(const Battery::BatteryInfo& battery);
    static std::optional<SystemCardFace::Caption> capacityLine(const Battery::BatteryInfo& battery);
    static QString detailLine(const Battery::BatteryInfo& battery);
    // "Most: mds, 2.4 W"; nothing while sampling is stopped or below 0.1 W.
    static std::optional<QString> topDrain(const std::optional<QList<ProcessDraw>>& processes);
};

} // namespace Features::SystemMonitor
