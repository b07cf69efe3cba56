#include "Platform/Hardware/ProcessStatLine.h"

#include "Platform/Hardware/SysfsFile.h"

#include <QList>

namespace Platform::Linux {

std::optional<quint64> ProcessStatLine::cpuTicks(const QByteArray& line)
{
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // After the name: state(3) ppid pgrp session tty tpgid flags minflt
    // cminflt majflt cmajflt utime(14) stime(15).
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    if (fields.size() < 13)
        return std::nullopt;
    const std::optional<qint64> user = SysfsFile::integer(fields[11]);
    const std::optional<qint64> system = SysfsFile::integer(fields[12]);
    qint64 sum = 0;
    if (!user || !system || *user < 0 || *system < 0 || __builtin_add_overflow(*user, *system, &sum))
        return std::nullopt;
    return quint64(sum);
}

std::optional<quint64> ProcessStatLine::nanoseconds(quint64 ticks, quint64 ticksPerSecond)
{
    if (ticksPerSecond == 0)
        return std::nullopt;
    const quint64 perTick = 1'000'000'000ull / ticksPerSecond;
    quint64 whole = 0;
    if (__builtin_mul_overflow(ticks, perTick, &whole))
        return std::nullopt;
    return whole;
}

} // namespace Platform::Linux
