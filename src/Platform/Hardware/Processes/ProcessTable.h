#pragma once

#include "Platform/Hardware/GPU/DrmClientTimes.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace Platform {

// Every process of the machine with its resource counters, read in one
// sample. Samples come from one thread at a time (a poll queue).
class ProcessTable {
public:
    struct Identity {
        qint32 pid = 0;
        QString shortName; // the kernel's command name, at most 15 bytes
        qint32 parentPid = 0;
        quint32 uid = 0;         // effective user
        quint64 startTicks = 0;  // clock ticks since boot
        double startedAt = 0;    // seconds since 1970
        bool isSuspended = false;
        std::optional<QString> executablePath;
        bool operator==(const Identity&) const = default;
    };
    // Running totals since the process started, but for the memory.
    struct Counters {
        quint64 cpuNanoseconds = 0;
        // Nothing for another user's process, whose io record is closed to us.
        std::optional<quint64> diskBytesRead;
        std::optional<quint64> diskBytesWritten;
        quint64 residentBytes = 0;
        bool operator==(const Counters&) const = default;
    };
    struct Snapshot {
        QList<Identity> processes;
        // Only for the processes whose counters could be read.
        QHash<qint32, Counters> counters;
    };

    virtual ~ProcessTable() = default;

    virtual Snapshot snapshot() = 0;
    // The GPU clients of one process, where the driver counts them.
    virtual QList<DrmClientTimes> gpuClients(qint32 pid)
    {
        (void)pid;
        return {};
    }
    // Lets go of what the samples kept between them.
    virtual void stop() = 0;
};

} // namespace Platform
