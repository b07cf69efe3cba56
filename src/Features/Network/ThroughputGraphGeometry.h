#pragma once

#include "Features/Network/NetworkSample.h"

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace Features::Network {

// Where the throughput graph's two series lie in a drawing of a given size:
// both share one vertical scale, the newest sample sits on the right edge and
// a full history spans the width.
class ThroughputGraphGeometry {
public:
    // Below this the scale never drops, so a quiet link stays near the bottom.
    static constexpr double minimumCeiling = 64000;
    // The graph shows from this many samples on.
    static constexpr int minimumSamples = 10;
    static constexpr int spanSamples = 60;

    static bool showsGraph(const QList<NetworkSample>& samples) { return samples.size() >= minimumSamples; }
    static double ceiling(const QList<NetworkSample>& samples);
    // A closed outline from the bottom under the oldest sample along every
    // download point to the bottom right corner; empty below two samples.
    static QList<QPointF> downloadArea(const QList<NetworkSample>& samples, QSizeF size, double ceiling);
    // The upload points, oldest first; empty below two samples.
    static QList<QPointF> uploadLine(const QList<NetworkSample>& samples, QSizeF size, double ceiling);
};

} // namespace Features::Network
