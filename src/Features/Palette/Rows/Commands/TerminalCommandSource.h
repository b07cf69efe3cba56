#pragma once

#include "Shell/Palette/PaletteSource.h"
#include "Shell/Services/ServiceDirectory.h"

#include <optional>

namespace Shell {
class Terminal;
}

namespace Features::Palette {

// A query that begins with ">": one row that runs the rest in a new terminal
// window, or no row when nothing follows. The command is the person's own
// text, so it is handed to the terminal as one argument and never logged.
class TerminalCommandSource : public Shell::PaletteSource {
public:
    // The terminal, where a feature runs one; its name is read at every keystroke.
    explicit TerminalCommandSource(Shell::ServiceRef<Shell::Terminal> terminal);

    std::optional<Rows> answer(const QString& query) override;

    // The command of a query, "" when only white space follows ">"; nothing
    // when the query is no terminal command.
    static std::optional<QString> command(const QString& query);
    static Shell::Action row(const QString& command, Shell::Terminal& terminal);

private:
    Shell::ServiceRef<Shell::Terminal> m_terminal;
};

} // namespace Features::Palette
