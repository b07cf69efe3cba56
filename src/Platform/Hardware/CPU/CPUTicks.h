#pragma once

#include <QtGlobal>

#include <optional>

namespace Platform {

// Cumulative processor ticks since boot, for the whole machine or one
// processor. The kernel's counters are 64 bits wide here; a counter that
// moved backwards (a wrap or a reset) makes the total shrink.
struct CPUTicks {
    quint64 user = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 nice = 0;

    bool operator==(const CPUTicks&) const = default;

    // The busy fraction between an earlier and a later reading, 0...1;
    // nothing unless the later total is greater.
    static std::optional<double> usage(const CPUTicks& from, const CPUTicks& to);
};

} // namespace Platform
