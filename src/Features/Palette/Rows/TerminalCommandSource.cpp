#include "Features/Palette/Rows/TerminalCommandSource.h"

#include "Base/Log/Log.h"
#include "Features/Palette/Rows/TypedAnswer.h"
#include "Shell/Palette/PaletteWeights.h"

namespace Features::Palette {

TerminalCommandSource::TerminalCommandSource(Terminal terminal)
    : m_terminal(std::move(terminal))
{
}

std::optional<QString> TerminalCommandSource::command(const QString& query)
{
    const QString trimmed = TypedAnswer::trimmedOfSpaces(query);
    if (!trimmed.startsWith(u'>'))
        return std::nullopt;
    return trimmed.mid(1).trimmed();
}

std::optional<Shell::PaletteSource::Rows> TerminalCommandSource::answer(const QString& query)
{
    const std::optional<QString> typed = command(query);
    if (!typed)
        return std::nullopt;
    // Nothing else is tried for a bare ">", not even the web.
    if (typed->isEmpty() || !m_terminal.run)
        return Rows{};
    return Rows{row(*typed, m_terminal)};
}

Shell::Action TerminalCommandSource::row(const QString& command, const Terminal& terminal)
{
    const QString name = terminal.name ? terminal.name() : QStringLiteral("Terminal");
    return Shell::Action({
        .id = QStringLiteral("command.terminal"),
        .title = QStringLiteral("Run in ") + name,
        .symbol = QStringLiteral("terminal"),
        .group = QStringLiteral("Terminal"),
        .run =
            [run = terminal.run, command] {
                if (!run)
                    return;
                // The failure's name only: the command may hold anything.
                if (const std::optional<QString> failure = run(command))
                    Base::Log::app().error("Terminal command could not be opened: {}", Base::pub(*failure));
            },
        .subtitle = command,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    });
}

} // namespace Features::Palette
