#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace App {

// Starts the application again once this process has quit: a small shell
// waits for our process to end and then starts the executable, so the two
// never run at once.
class Relauncher {
public:
    struct Command {
        QString program;
        QStringList arguments;
    };

    // The running executable, then quit.
    static void relaunch();
    // The application at `executable` (after it was moved), then quit.
    // `diskImage`, empty for none, reaches the script as its third argument;
    // nothing is detached here.
    static void relaunch(const QString& executable, const QString& diskImage);

    // The shell that waits for process `pid` and then starts `executable`.
    // Both reach the script as arguments, never as script text.
    static Command command(const QString& executable, qint64 pid);
    static Command command(const QString& executable, qint64 pid, const QString& diskImage);

    // Starts the command so that it outlives us; gives its process id, or
    // nothing (logged) when it could not start.
    static std::optional<qint64> start(const Command& command);
};

} // namespace App
