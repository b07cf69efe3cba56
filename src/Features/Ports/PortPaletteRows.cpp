#include "Features/Ports/PortPaletteRows.h"

#include "Features/Ports/PortsService.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QHash>

namespace Features::Ports {

QList<Shell::Action> PortPaletteRows::rows(const Reading& reading, const std::function<void(const ListeningPort&)>& stop)
{
    QList<ListeningPort> kept;
    for (const ListeningPort& port : reading.ports) {
        if (port.port < reading.firstEphemeralPort && port.isOwnedByUser && port.pid != reading.ownPid)
            kept.append(port);
    }
    const auto label = [](const ListeningPort& port) { return port.service.value_or(port.processName); };
    const auto key = [&label](const ListeningPort& port) { return QString::number(port.port) + u' ' + label(port); };
    const auto baseID = [](const ListeningPort& port) {
        return QStringLiteral("ports.stop.") + QString::number(port.port) + u'.' + port.processName;
    };
    QHash<QString, int> keys;
    QHash<QString, int> ids;
    for (const ListeningPort& port : std::as_const(kept)) {
        ++keys[key(port)];
        ++ids[baseID(port)];
    }

    QList<Shell::Action> rows;
    for (const ListeningPort& port : std::as_const(kept)) {
        const QString number = QString::number(port.port);
        const QString name = keys.value(key(port)) > 1 ? port.processName : label(port);
        // Two programs of one name on one port would share an id, and a
        // favourite or shortcut could then stop the other one.
        QString id = baseID(port);
        if (ids.value(id) > 1)
            id += u'.' + QString::number(port.pid);
        rows.append(Shell::ActionFields{
            .id = id,
            .title = QStringLiteral("Stop ") + name + QStringLiteral(" on port ") + number,
            .symbol = QStringLiteral("stop.circle"),
            .group = QStringLiteral("Developer"),
            .run = [port, stop] {
                if (stop)
                    stop(port);
            },
            .subtitle = QStringLiteral("Sends it SIGTERM, as the ports list does"),
            .keywords = {QStringLiteral("kill"), QStringLiteral("port"), QStringLiteral("server"), number,
                         label(port).toLower()},
            .isSearchOnly = true,
            .scoreOffset = Shell::PaletteWeights::stopListeningPort,
        });
    }
    return rows;
}

std::unique_ptr<Shell::RefreshedRows> PortPaletteRows::source(PortsService& service, qint32 ownPid)
{
    return std::make_unique<Shell::RefreshedRows>(
        [&service, ownPid] {
            return rows({service.ports(), service.firstEphemeralPort(), ownPid},
                        [&service](const ListeningPort& port) { service.kill(port); });
        },
        // While polling the list is at most a few seconds old.
        [&service] {
            if (!service.isRunning())
                service.refresh();
        },
        [&service](QObject* context, std::function<void()> arrived) {
            QObject::connect(&service, &PortsService::portsChanged, context, std::move(arrived));
        });
}

} // namespace Features::Ports
