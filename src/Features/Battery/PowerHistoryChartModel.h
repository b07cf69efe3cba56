#pragma once

#include "Features/Battery/PowerSample.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace Features::Battery {

struct PowerHistory;

// The power history chart by value: the header's first and latest level,
// whether there is a line to draw, and each segment's line mapped into the
// chart's space (the six hours ending at `now` across its width, 100 % at
// the top, every point kept inside).
struct PowerHistoryChartModel {
    struct Line {
        QList<QPointF> points;
        bool charging = false; // the segment's last sample charges
        bool operator==(const Line&) const = default;
    };
    struct Summary {
        int first = 0;
        int last = 0;
        bool operator==(const Summary&) const = default;
    };

    QDateTime now;
    QList<QList<PowerSample>> segments;
    std::optional<Summary> summary;

    static PowerHistoryChartModel of(const PowerHistory& history, const QDateTime& now);

    // A segment of two samples or more makes a line; shorter ones draw nothing.
    bool showsChart() const;
    QList<Line> lines(const QSizeF& size) const;
    QPointF point(const PowerSample& sample, const QSizeF& size) const;
};

} // namespace Features::Battery
