#pragma once

#include "Platform/Hardware/CPU/CPUTicks.h"
#include "Platform/Hardware/CPU/CPUTopology.h"

#include <QList>

namespace Core {

// One core's load over one interval; `id` is its place in the kernel's
// order, `indexWithinKind` its 0-based place among the cores of its kind.
struct CoreUsage {
    int id = 0;
    Platform::CoreKind kind = Platform::CoreKind::unspecified;
    int indexWithinKind = 0;
    double usage = 0;

    bool operator==(const CoreUsage&) const = default;

    // Per-core busy fractions between two readings: empty when the core
    // count changed; a core whose counters did not advance is left out but
    // still takes its place within its kind.
    static QList<CoreUsage> between(const QList<Platform::CPUTicks>& previous, const QList<Platform::CPUTicks>& current,
                                    const Platform::CPUTopology& topology);
};

} // namespace Core
