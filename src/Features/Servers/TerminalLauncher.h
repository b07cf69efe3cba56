#pragma once

#include "Features/Servers/TerminalChoice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {
class DesktopSettings;
}

namespace Features::Servers {

// Runs a shell line in a new terminal window in front of the person, or opens
// one in a folder. The chosen terminal is started with an argument list
// ("<terminal> <flag> sh -c <line>"); where that is not possible (the
// default terminal, a failed start) the line is written to a throw-away
// "connect-<UUID>.command" script, created 0700 in a private folder, which
// the terminal runs and which is deleted 20 s later.
class TerminalLauncher {
public:
    enum class Failure { couldNotWriteScript, couldNotOpenTerminal };

    struct Environment {
        std::function<TerminalChoice::App()> choice;
        // The system's x-terminal-emulator, when there is one.
        std::function<std::optional<QString>()> systemTerminal;
        // The terminal the desktop names (GNOME's default-applications
        // setting), when it names one that is installed.
        std::function<std::optional<QString>()> desktopTerminal;
        // The real program behind a path (links followed), for its run flag.
        std::function<QString(const QString& path)> resolvedProgram;
        // Starts a program that outlives us; false when it could not start.
        std::function<bool(const QString& program, const QStringList& arguments, const QString& folder)> startDetached;
        // Folder of the scripts.
        std::function<QString()> scriptFolder;
        // Calls the action once, `seconds` from now.
        std::function<void(double seconds, std::function<void()> action)> later;
    };

    explicit TerminalLauncher(Environment environment);
    // The real terminals, the desktop's named one read from `settings`, the
    // "Launch" private folder and Qt's timers.
    static TerminalLauncher system(std::function<TerminalChoice::App()> choice, Platform::DesktopSettings& settings);

    // The line runs in a new window; nothing when the terminal was asked.
    std::optional<Failure> run(const QString& command) const;
    // A terminal in that folder, with no command; false when none started.
    bool openIn(const QString& folder) const;
    // Deletes the scripts a run left when we quit before their deletion.
    void sweepLeftoverScripts() const;

    // "--" for gnome-terminal and kgx, "-x" for xfce4-terminal, "-e" for the rest.
    static QString runFlag(const QString& programName);
    static QString failureName(Failure failure);

    // The terminal a direct start or a script uses for the choice.
    std::optional<QString> terminalFor(TerminalChoice::App app) const;
    std::optional<Failure> runViaScriptFile(const QString& command, TerminalChoice::App app) const;

private:
    bool startRunning(const QString& terminal, const QStringList& arguments) const;

    Environment m_environment;
};

} // namespace Features::Servers
