#include "Platform/Hardware/Processes/ProcessStatLine.h"

#include "Platform/Hardware/Processes/ProcessRecordFields.h"
#include "Platform/Hardware/SysfsFile.h"

#include <QList>

#include <array>
#include <cstring>
#include <limits>

namespace Platform::Linux {

namespace {

// The fields after the command name, the state (field 3) first; nothing
// without a closing parenthesis or with fewer than `needed` fields.
std::optional<QList<QByteArray>> fieldsAfterName(const QByteArray& line, qsizetype needed)
{
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    if (fields.size() < needed)
        return std::nullopt;
    return fields;
}

} // namespace

std::optional<ProcessStatLine::Summary> ProcessStatLine::summary(QByteArrayView line)
{
    if (line.isEmpty())
        return std::nullopt;
    const auto* opening = static_cast<const char*>(std::memchr(line.data(), '(', size_t(line.size())));
    const auto* closing = static_cast<const char*>(::memrchr(line.data(), ')', size_t(line.size())));
    if (!opening || !closing || closing < opening)
        return std::nullopt;
    const qsizetype open = opening - line.data();
    const qsizetype close = closing - line.data();
    // After the name: state(3) ppid(4) ... utime(14) stime(15) ... num_threads(20) ... starttime(22) vsize rss(24).
    constexpr int wanted = 22;
    std::array<QByteArrayView, wanted> fields;
    int count = 0;
    const char* at = line.data() + close + 1;
    const char* const end = line.data() + line.size();
    while (count < wanted) {
        while (at < end && (*at == ' ' || *at == '\n'))
            ++at;
        if (at == end)
            break;
        const char* start = at;
        while (at < end && *at != ' ' && *at != '\n')
            ++at;
        fields[count++] = QByteArrayView(start, at - start);
    }
    if (count < wanted || fields[0].size() != 1)
        return std::nullopt;
    const auto parent = ProcessRecordFields::wholeNumber(fields[1]);
    const auto user = ProcessRecordFields::wholeNumber(fields[11]);
    const auto system = ProcessRecordFields::wholeNumber(fields[12]);
    const auto start = ProcessRecordFields::wholeNumber(fields[19]);
    const auto resident = ProcessRecordFields::wholeNumber(fields[21]);
    const auto threads = ProcessRecordFields::wholeNumber(fields[17]);
    quint64 ticks = 0;
    if (!parent || *parent > quint64(std::numeric_limits<qint32>::max()) || !user || !system || !start || !resident
        || !threads || __builtin_add_overflow(*user, *system, &ticks))
        return std::nullopt;
    return Summary{line.sliced(open + 1, close - open - 1).toByteArray(), fields[0].front(), qint32(*parent), ticks,
                   *start, *resident, *threads};
}

std::optional<quint64> ProcessStatLine::cpuTicks(const QByteArray& line)
{
    // After the name: state(3) ppid pgrp session tty tpgid flags minflt
    // cminflt majflt cmajflt utime(14) stime(15).
    const auto fields = fieldsAfterName(line, 13);
    if (!fields)
        return std::nullopt;
    const std::optional<qint64> user = SysfsFile::integer((*fields)[11]);
    const std::optional<qint64> system = SysfsFile::integer((*fields)[12]);
    qint64 sum = 0;
    if (!user || !system || *user < 0 || *system < 0 || __builtin_add_overflow(*user, *system, &sum))
        return std::nullopt;
    return quint64(sum);
}

std::optional<qint32> ProcessStatLine::parentId(const QByteArray& line)
{
    const auto fields = fieldsAfterName(line, 2);
    if (!fields)
        return std::nullopt;
    const std::optional<qint64> parent = SysfsFile::integer((*fields)[1]);
    if (!parent || *parent < 0 || *parent > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(*parent);
}

std::optional<quint64> ProcessStatLine::startTime(const QByteArray& line)
{
    // starttime is field 22, the 20th after the name.
    const auto fields = fieldsAfterName(line, 20);
    if (!fields)
        return std::nullopt;
    const std::optional<qint64> start = SysfsFile::integer((*fields)[19]);
    if (!start || *start < 0)
        return std::nullopt;
    return quint64(*start);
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
