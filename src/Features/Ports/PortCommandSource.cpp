#include "Features/Ports/PortCommandSource.h"

#include "Features/Ports/ListeningPortCache.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Ports {

PortCommandSource::PortCommandSource(Parts parts)
    : m_parts(std::move(parts))
{
}

std::optional<Shell::PaletteSource::Rows> PortCommandSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::port)
        return std::nullopt;
    return rows(command->number, m_parts.ports.ports(), m_parts);
}

Shell::PaletteSource::Rows PortCommandSource::rows(int port, const QList<ListeningPort>& listening, const Parts& parts)
{
    const QString number = QString::number(port);
    Rows rows;
    for (const ListeningPort& entry : listening) {
        if (entry.port != port)
            continue;
        const int position = int(rows.size());
        const bool stoppable = entry.isOwnedByUser && entry.pid != parts.ownPid;
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("command.port.") + QString::number(position),
            .title = QStringLiteral("Stop ") + entry.service.value_or(entry.processName) + QStringLiteral(" on port ")
                     + number,
            .symbol = QStringLiteral("stop.circle"),
            .group = QStringLiteral("Developer"),
            .run = [stop = parts.stop, entry] {
                if (stop)
                    stop(entry);
            },
            .subtitle = entry.processName + QStringLiteral(", pid ") + QString::number(entry.pid)
                        + QStringLiteral(". Sends SIGTERM, as the ports list does"),
            .requirement = stoppable ? std::nullopt
                                     : std::optional(QStringLiteral("Owned by another user, or Tessary itself")),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::answerRow(position),
        });
    }
    if (rows.isEmpty())
        rows.append(Shell::ActionFields{
            .id = QStringLiteral("command.port"),
            .title = QStringLiteral("Nothing is listening on port ") + number,
            .symbol = QStringLiteral("network"),
            .group = QStringLiteral("Developer"),
            .run = [] {},
            .requirement = QStringLiteral("Nothing to stop"),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
        });
    return rows;
}

} // namespace Features::Ports
