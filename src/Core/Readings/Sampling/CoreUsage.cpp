#include "Core/Readings/Sampling/CoreUsage.h"

#include <QMap>

namespace Core {

QList<CoreUsage> CoreUsage::between(const QList<Platform::CPUTicks>& previous, const QList<Platform::CPUTicks>& current,
                                    const Platform::CPUTopology& topology)
{
    QList<CoreUsage> cores;
    if (previous.size() != current.size() || current.isEmpty())
        return cores;
    QMap<Platform::CoreKind, int> seen;
    for (qsizetype i = 0; i < current.size(); ++i) {
        const Platform::CoreKind kind = topology.kinds.value(i, Platform::CoreKind::unspecified);
        const int indexWithinKind = seen[kind]++;
        if (const std::optional<double> usage = Platform::CPUTicks::usage(previous[i], current[i]))
            cores.append({int(i), kind, indexWithinKind, *usage});
    }
    return cores;
}

} // namespace Core
