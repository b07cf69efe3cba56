#pragma once

// How many of the machine's cores are idle now: the idle share of every
// core's time over a short window, from /proc/stat. The load average lags a
// minute behind the machine, this follows it.

#include <QByteArray>
#include <QFile>
#include <QList>

#include <chrono>
#include <thread>

#include <unistd.h>

namespace Bench {

namespace IdleCoresDetail {

struct CoreTimes {
    double idle = 0; // idle and waiting for the disk
    double total = 0;
};

// The summed line of every core: user nice system idle iowait irq softirq
// steal (guest time is in user already).
inline CoreTimes coreTimes()
{
    QFile stat(QStringLiteral("/proc/stat"));
    CoreTimes times;
    if (!stat.open(QIODevice::ReadOnly))
        return times;
    const QList<QByteArray> fields = stat.readLine().simplified().split(' ');
    for (qsizetype field = 1; field < std::min<qsizetype>(fields.size(), 9); ++field) {
        const double ticks = fields[field].toDouble();
        times.total += ticks;
        if (field == 4 || field == 5)
            times.idle += ticks;
    }
    return times;
}

} // namespace IdleCoresDetail

inline double idleCores(std::chrono::milliseconds window = std::chrono::milliseconds(250))
{
    using namespace IdleCoresDetail;
    const CoreTimes before = coreTimes();
    std::this_thread::sleep_for(window);
    const CoreTimes after = coreTimes();
    const double total = after.total - before.total;
    return total > 0 ? (after.idle - before.idle) / total * double(::sysconf(_SC_NPROCESSORS_ONLN)) : 0;
}

} // namespace Bench
