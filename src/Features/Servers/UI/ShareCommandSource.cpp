#include "Features/Servers/UI/ShareCommandSource.h"

#include "Features/Servers/UI/PortShareConfirmation.h"
#include "Shell/Palette/CommandParser.h"
#include "Shell/Palette/PaletteWeights.h"

#include <QCoreApplication>
#include <QTimer>

namespace Features::Servers {

ShareCommandSource::ShareCommandSource(Parts parts)
    : m_parts(std::move(parts))
{
}

std::optional<Shell::PaletteSource::Rows> ShareCommandSource::answer(const QString& query)
{
    const std::optional<Shell::ParsedCommand> command = Shell::CommandParser::parse(query);
    if (!command || command->kind != Shell::ParsedCommand::Kind::share)
        return std::nullopt;
    return Rows{row(command->number, m_parts)};
}

Shell::Action ShareCommandSource::row(int port, const Parts& parts)
{
    const QString number = QString::number(port);
    const QList<PortShare> active = parts.active ? parts.active() : QList<PortShare>{};
    for (const PortShare& share : active) {
        if (share.port != port)
            continue;
        return Shell::Action({
            .id = QStringLiteral("command.share.stop"),
            .title = QStringLiteral("Stop sharing port ") + number,
            .symbol = QStringLiteral("stop.circle"),
            .group = QStringLiteral("Developer"),
            .run = [stop = parts.stop, id = share.id] {
                if (stop)
                    stop(id);
            },
            .subtitle = QStringLiteral("It is on a public address through ")
                        + (parts.relayName ? parts.relayName(share.provider) : QString()),
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::typedAnswer,
        });
    }
    const std::optional<QString> listener = PortShareConfirmation::listenerName(
        parts.listening ? parts.listening() : QList<Ports::ListeningPort>{}, port);
    const std::optional<ShareRefusal> refusal = parts.refusal ? parts.refusal(port) : std::nullopt;
    return Shell::Action({
        .id = QStringLiteral("command.share"),
        .title = QStringLiteral("Share port ") + number + u'\u2026',
        .symbol = QStringLiteral("square.and.arrow.up"),
        .group = QStringLiteral("Developer"),
        // The question is a window of its own: it opens after the palette has gone.
        .run = [confirm = parts.confirm, port] {
            if (confirm)
                QTimer::singleShot(0, QCoreApplication::instance(), [confirm, port] { confirm(port); });
        },
        .subtitle = listener.value_or(QStringLiteral("Nothing is listening there yet"))
                    + QStringLiteral(". Asks first, then puts it on a public address"),
        .requirement = refusal ? refusal->message() : std::nullopt,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    });
}

} // namespace Features::Servers
