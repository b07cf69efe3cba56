#pragma once

#include <QStringList>

#include <optional>

namespace Core {

// Runs the person's Shortcuts through the system's Shortcuts tool and lists
// them. Where the tool is absent, nothing runs (the failure is logged) and
// the list is empty.
class ShortcutRunner {
public:
    // Starts the named shortcut without waiting; blank names are ignored.
    static void run(const QString& name);
    // The names of the person's shortcuts in the tool's order; empty on any
    // failure. Blocks up to about ten seconds.
    static QStringList names();
    // "run" and the trimmed name, or nothing for a blank name.
    static std::optional<QStringList> arguments(const QString& name);

private:
    static QString tool();
};

} // namespace Core
