#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// The person's regular applications (those with a window of their own) and
// the CPU time each one's own process has used.
class ApplicationProcesses {
public:
    struct Application {
        qint32 pid = 0;
        std::optional<QString> name;
        bool operator==(const Application&) const = default;
    };

    virtual ~ApplicationProcesses() = default;

    // In the desktop's order; empty when it cannot be asked.
    virtual QList<Application> regularApplications() = 0;
    // User plus system time since the process started, in nanoseconds;
    // nothing when the process is gone or cannot be read.
    virtual std::optional<quint64> cpuTime(qint32 pid) = 0;
};

} // namespace Platform
