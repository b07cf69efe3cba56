#pragma once

#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <optional>

namespace Features::Palette {

// A query that begins with ">": one row that runs the rest in a new terminal
// window, or no row when nothing follows. The command is the person's own
// text, so it is handed to the terminal as one argument and never logged.
class TerminalCommandSource : public Shell::PaletteSource {
public:
    struct Terminal {
        // "Terminal" or "Default terminal", read at every keystroke.
        std::function<QString()> name = {};
        // Starts the command; a failure's name, else nothing.
        std::function<std::optional<QString>(const QString& command)> run = {};
    };

    TerminalCommandSource() = default;
    explicit TerminalCommandSource(Terminal terminal);

    // The terminal launcher belongs to a feature made after the palette.
    void lend(Terminal terminal) { m_terminal = std::move(terminal); }

    std::optional<Rows> answer(const QString& query) override;

    // The command of a query, "" when only white space follows ">"; nothing
    // when the query is no terminal command.
    static std::optional<QString> command(const QString& query);
    static Shell::Action row(const QString& command, const Terminal& terminal);

private:
    Terminal m_terminal;
};

} // namespace Features::Palette
