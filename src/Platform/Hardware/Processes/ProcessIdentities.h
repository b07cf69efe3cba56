#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Who a running process is: its parent, when it started (with the pid, the
// one name of a process that outlives pid reuse), its executable, and the
// desktop application it belongs to.
class ProcessIdentities {
public:
    struct Process {
        qint32 pid = 0;
        qint32 parentPid = 0;
        quint64 startTime = 0; // clock ticks since boot
        std::optional<QString> executablePath;
        bool operator==(const Process&) const = default;
    };
    struct Application {
        QString desktopId;
        QString name;
        QString icon; // an icon theme's name, or the path of an image
        bool operator==(const Application&) const = default;
    };

    virtual ~ProcessIdentities() = default;

    // Nothing once the process has gone or cannot be read.
    virtual std::optional<Process> process(qint32 pid) = 0;
    // The desktop entry that launched the process or claims its executable;
    // nothing when none does. Reads files: keep it off the GUI thread.
    virtual std::optional<Application> application(qint32 pid) = 0;
};

} // namespace Platform
