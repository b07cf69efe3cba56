#pragma once

#include "Platform/Hardware/GPU/DrmClientTimes.h"

#include <QList>

#include <optional>

namespace Features::Processes {

// A process's GPU use between two readings of its DRM clients: the busiest
// engine's share of the time, its clients' times added up, each engine
// divided by its capacity; at most 100.
class GpuBusy {
public:
    // Nothing when no client counts an engine in both readings or the time
    // between them is too short to tell.
    static std::optional<double> percent(const QList<Platform::DrmClientTimes>& before,
                                         const QList<Platform::DrmClientTimes>& after, double seconds);
};

} // namespace Features::Processes
