#pragma once

#include <QString>

#include <optional>

namespace Features::Processes {

// One process as a sample shows it: who it is, whether it is the person's,
// and its rates since the sample before.
struct RunningProcess {
    qint32 id = 0;
    // The application's own name when the process is one, else the kernel's
    // short command name.
    QString name;
    std::optional<QString> executablePath;
    // The desktop-file id of the application with this pid.
    std::optional<QString> desktopID;
    qint32 parentPID = 0;
    // Seconds since 1970, from the boot time plus the start ticks.
    double startedAt = 0;
    // Clock ticks since boot: with the pid, one process even after pid reuse.
    quint64 startTicks = 0;
    bool isOwnedByUser = false;
    bool isApplication = false;
    bool isSuspended = false;
    bool hasCounters = false;
    // Share of one core; a process busy on two cores shows about 200.
    double cpuPercent = 0;
    quint64 memoryBytes = 0;
    double diskReadBytesPerSecond = 0;
    double diskWriteBytesPerSecond = 0;
    // Linux gives energy only for the whole package, never per process.
    std::optional<double> watts;
    // The busiest GPU engine's share, for the one process watched, where
    // the driver counts its clients.
    std::optional<double> gpuPercent;
    std::optional<double> downloadBytesPerSecond;
    std::optional<double> uploadBytesPerSecond;

    double diskBytesPerSecond() const { return diskReadBytesPerSecond + diskWriteBytesPerSecond; }
    // Unmeasured sorts below a measured zero.
    double downloadSortKey() const { return downloadBytesPerSecond.value_or(-1); }
    double uploadSortKey() const { return uploadBytesPerSecond.value_or(-1); }

    bool operator==(const RunningProcess&) const = default;
};

} // namespace Features::Processes
