#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace Platform::Linux {

// One /proc/<pid>/stat line. The command name sits in parentheses and may
// itself hold spaces and parentheses, so the fields are counted from the
// last closing one.
class ProcessStatLine {
public:
    struct Summary {
        QByteArray command; // the short name, at most 15 bytes
        char state = 0;     // 'T' stopped by a signal, 'Z' a zombie, ...
        qint32 parentId = 0;
        quint64 cpuTicks = 0;  // utime + stime
        quint64 startTime = 0; // clock ticks since boot
        quint64 residentPages = 0;
        quint64 threads = 0;
        bool operator==(const Summary&) const = default;
    };
    // Every field a sample needs, in one pass without copies of the fields;
    // nothing when a field is missing or out of range.
    static std::optional<Summary> summary(QByteArrayView line);

    // utime + stime, in clock ticks.
    static std::optional<quint64> cpuTicks(const QByteArray& line);
    // The parent's process id; 0 for the kernel's own first processes.
    static std::optional<qint32> parentId(const QByteArray& line);
    // When the process started, in clock ticks since boot: with the pid, it
    // names one process even after the pid is used again.
    static std::optional<quint64> startTime(const QByteArray& line);
    // Clock ticks to nanoseconds without overflow; nothing when too large.
    static std::optional<quint64> nanoseconds(quint64 ticks, quint64 ticksPerSecond);
};

} // namespace Platform::Linux
