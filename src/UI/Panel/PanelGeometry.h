#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

namespace UI {

// The arithmetic behind the panel's sliders and gauges, apart from painting so
// that tests can check it by value. Lengths are in device-independent pixels.
class PanelGeometry {
public:
    // `value` limited to 0...1; a value that is not a number counts as 0.
    static double unitClamped(double value);

    // Width of a capsule slider's white fill: a circle of the slider's height
    // at 0, the whole track at 1.
    static double sliderFillWidth(double value, double width, double height);
    // The value a pointer at `x` (the slider's own coordinates) sets.
    static double sliderValueAt(double x, double width, double height);

    // The factor a text `textWidth` wide is scaled by to fit `available`,
    // never below `smallest`.
    static double shrinkFactor(double textWidth, double available, double smallest);

    // A ring's arc in degrees, clockwise from 12 o'clock.
    static double ringSweepDegrees(double value);

    // Each segment's rectangle in a stacked bar of `size`: value / total of
    // the width, limited to 0...width (0 when total is 0 or less), with 1
    // between neighbours, from the left edge.
    static QList<QRectF> stackedBarRects(const QList<double>& values, double total, QSizeF size);

    // Where a sparkline's samples (oldest first) lie in `size`: the newest on
    // the right edge, each older one width / max(capacity - 1, 1) further
    // left; a sample of 1 on the top edge, 0 on the bottom edge.
    static QList<QPointF> sparklinePoints(const QList<double>& samples, int capacity, QSizeF size);

    // A usage bar's fill width.
    static double usageBarFill(double value, double width);
};

} // namespace UI
