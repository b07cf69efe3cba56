#include "Features/Processes/GpuBusy.h"

#include <algorithm>

namespace Features::Processes {

std::optional<double> GpuBusy::percent(const QList<Platform::DrmClientTimes>& before,
                                       const QList<Platform::DrmClientTimes>& after, double seconds)
{
    if (!(seconds > 0.1))
        return std::nullopt;
    QHash<QByteArray, double> busy; // engine: busy nanoseconds over its capacity
    for (const Platform::DrmClientTimes& now : after) {
        const auto then = std::find_if(before.cbegin(), before.cend(),
                                       [&now](const Platform::DrmClientTimes& each) { return each.client == now.client; });
        if (then == before.cend())
            continue;
        for (auto engine = now.engineNanoseconds.cbegin(); engine != now.engineNanoseconds.cend(); ++engine) {
            const auto earlier = then->engineNanoseconds.constFind(engine.key());
            // A count that went back belongs to another client of that id.
            if (earlier == then->engineNanoseconds.cend() || engine.value() < earlier.value())
                continue;
            busy[engine.key()] += double(engine.value() - earlier.value()) / double(now.capacity.value(engine.key(), 1));
        }
    }
    if (busy.isEmpty())
        return std::nullopt;
    double busiest = 0;
    for (const double nanoseconds : std::as_const(busy))
        busiest = std::max(busiest, nanoseconds);
    return std::min(100.0, busiest / (seconds * 1e9) * 100);
}

} // namespace Features::Processes
