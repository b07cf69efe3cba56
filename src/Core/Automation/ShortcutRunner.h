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
    // The names of the person's shortcuts in the tool's order; nothing when
    // they cannot be listed (no tool, or it failed), which is not an empty
    // library. Blocks up to about ten seconds.
    std::optional<QStringList> names() const;
    // "run" and the trimmed name, or nothing for a blank name.
    static std::optional<QStringList> arguments(const QString& name);

    // What a settings view says in place of checking names when there is no
    // Shortcuts tool.
    static QString noToolSentence();

private:
    QString tool() const;

    Platform::SystemCommands& m_commands;
};

} // namespace Core
