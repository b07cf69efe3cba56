#pragma once

#include "Platform/Hardware/CPU/CoreKind.h"

#include <QString>

namespace Core {

// One cluster kind's residency-weighted average frequency over an interval,
// with the top of its table, in MHz.
struct ClusterFrequency {
    Platform::CoreKind kind = Platform::CoreKind::performance;
    double megahertz = 0;
    double maximumMegahertz = 0;

    bool operator==(const ClusterFrequency&) const = default;

    QString id() const { return Platform::CoreKinds::rawValue(kind); }
    // "2.50 GHz" from 1000 MHz up, else "999 MHz".
    QString label() const;
};

} // namespace Core
