#pragma once

#include "Shell/ServiceDemand/BackgroundService.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace Shell {

// Which background services are needed, as a pure function of the inputs,
// and the lines that explain it to the person.
class ServiceDemand {
public:
    static QList<BackgroundService> services(Core::MenuBarModule module);
    static QSet<BackgroundService> needed(const ServiceDemandInputs& inputs);

    // "Keeps running: " and the services a readout needs.
    static QString keptRunningLine(Core::MenuBarModule module);
    // The services one panel section adds, given the person's switches.
    static QList<BackgroundService> keptRunning(Core::PanelSection section, const ServiceDemandInputs& inputs);
    static QString keptRunningLine(Core::PanelSection section, const ServiceDemandInputs& inputs);

    // The seconds a polling service is started with: its stored interval
    // clamped to the service's range, or its default when none is stored or
    // it is 0 or less; fixed intervals ignore what is stored.
    static std::optional<double> startInterval(BackgroundService service, std::optional<double> stored = std::nullopt);

    // Ordered by the services' declaration.
    static QList<BackgroundService> ordered(const QSet<BackgroundService>& services);
};

} // namespace Shell
