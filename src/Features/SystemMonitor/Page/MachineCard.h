#pragma once

#include "Core/Readings/Machine/MachineFacts.h"
#include "Features/SystemMonitor/Page/SystemCardFace.h"

#include <QLocale>

#include <optional>

namespace Features::SystemMonitor {

// The System page's card of the machine itself: its processor, memory and
// system, how long it has been up, and the last health check's verdict.
class MachineCard {
public:
    // What the health check has to say; nothing where there is none to run.
    struct Health {
        bool isRunning = false;
        // How many findings of the last report need review; nothing before
        // the first report.
        std::optional<int> reviewable;
    };
    struct Readings {
        Core::MachineFacts machine;
        std::optional<double> uptime;
        std::optional<Health> health;
    };

    static SystemCardFace face(const Readings& readings, const QLocale& locale = QLocale());
    static void setBadge(SystemCardFace& face, const std::optional<Health>& health);
    // Day, short month, hour and minute in the locale's clock style.
    static QString startedLine(const QDateTime& bootedAt, const QLocale& locale);
};

} // namespace Features::SystemMonitor
