#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// The Exec= line of a desktop entry split the way the Desktop Entry
// specification quotes it: double-quoted arguments with backslash escapes,
// field codes (%f, %U, ...) dropped and "%%" kept as "%". Nothing here runs
// the program.
class DesktopEntryExec {
public:
    // Nothing for an unclosed quote or an empty line.
    static std::optional<QStringList> arguments(const QString& exec);
    // The program: the first argument.
    static std::optional<QString> program(const QString& exec);
};

} // namespace Platform
