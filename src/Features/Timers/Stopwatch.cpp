#include "Features/Timers/Stopwatch.h"

#include <algorithm>

namespace Features::Timers {

double Stopwatch::elapsed(double at) const
{
    return accumulated + (startedAt ? std::max(0.0, at - *startedAt) : 0.0);
}

QList<double> Stopwatch::lapDurations() const
{
    QList<double> durations;
    durations.reserve(laps.size());
    double previous = 0;
    for (double split : laps) {
        durations.append(split - previous);
        previous = split;
    }
    return durations;
}

void Stopwatch::start(double at)
{
    if (!startedAt)
        startedAt = at;
}

void Stopwatch::pause(double at)
{
    if (!startedAt)
        return;
    accumulated += std::max(0.0, at - *startedAt);
    startedAt.reset();
}

void Stopwatch::lap(double at)
{
    if (startedAt)
        laps.append(elapsed(at));
}

} // namespace Features::Timers
