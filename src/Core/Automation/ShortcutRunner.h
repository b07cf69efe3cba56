#pragma once

#include <QStringList>

#include <optional>

namespace Platform {
class SystemCommands;
}

namespace Core {

// Runs the person's Shortcuts through the system's Shortcuts tool and lists
// them. Where the tool is absent, nothing runs (the failure is logged) and
// the list is empty.
class ShortcutRunner {
public:
    explicit ShortcutRunner(Platform::SystemCommands& commands);

    // Starts the named shortcut without waiting; blank names are ignored.
    void run(const QString& name) const;
    // The names of the person's shortcuts in the tool's order; empty on any
    // failure. Blocks up to about ten seconds.
    QStringList names() const;
    // "run" and the trimmed name, or nothing for a blank name.
    static std::optional<QStringList> arguments(const QString& name);

private:
    QString tool() const;

    Platform::SystemCommands& m_commands;
};

} // namespace Core
