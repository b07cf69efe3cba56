#pragma once

#include "Platform/Hardware/CPU/CoreKind.h"

#include <QList>

namespace Platform {

// The kind of every logical CPU, in the order the per-core counters come.
struct CPUTopology {
    QList<CoreKind> kinds;

    bool operator==(const CPUTopology&) const = default;
};

} // namespace Platform
