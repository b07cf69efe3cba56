#include "Features/Palette/Rows/Commands/TerminalCommandSource.h"

#include "Base/Log/Log.h"
#include "Shell/Palette/PaletteWeights.h"
#include "Shell/Palette/TypedAnswer.h"
#include "Shell/Services/Terminal.h"

namespace Features::Palette {

TerminalCommandSource::TerminalCommandSource(Shell::ServiceRef<Shell::Terminal> terminal)
    : m_terminal(std::move(terminal))
{
}

std::optional<QString> TerminalCommandSource::command(const QString& query)
{
    const QString trimmed = Shell::TypedAnswer::trimmedOfSpaces(query);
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
    if (typed->isEmpty() || !m_terminal)
        return Rows{};
    return Rows{row(*typed, *m_terminal.get())};
}

Shell::Action TerminalCommandSource::row(const QString& command, Shell::Terminal& terminal)
{
    return Shell::Action({
        .id = QStringLiteral("command.terminal"),
        .title = QStringLiteral("Run in ") + terminal.name(),
        .symbol = QStringLiteral("terminal"),
        .group = QStringLiteral("Terminal"),
        .run =
            [&terminal, command] {
                // The failure's name only: the command may hold anything.
                if (const Base::Result<void> ran = terminal.run(command); !ran)
                    Base::Log::app().error("Terminal command could not be opened: {}", Base::pub(ran.error()));
            },
        .subtitle = command,
        .remembers = false,
        .scoreOffset = Shell::PaletteWeights::typedAnswer,
    });
}

} // namespace Features::Palette
