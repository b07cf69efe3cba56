#pragma once

#include "Core/Storage/DiskActivityEvent.h"
#include "Core/Storage/DiskActivityLog.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

namespace Features::Storage {

// The weekly chart of what cleanups and uninstalls moved to the Trash, by
// value: one column a week, oldest on the left, cleanups stacked under
// uninstalls, the byte scale from nothing to a tenth above the tallest week.
// `geometry` places every part for a size; the widget only paints it.
struct ActivityWeekChartLayout {
    struct Column {
        qint64 cleanups = 0;
        qint64 uninstalls = 0;
        QString label;
        bool operator==(const Column&) const = default;
    };
    struct Bar {
        QRectF rect;
        Core::DiskActivityEvent::Kind kind = Core::DiskActivityEvent::Kind::cleanup;
        bool operator==(const Bar&) const = default;
    };
    struct Label {
        QString text;
        QRectF rect;
        bool operator==(const Label&) const = default;
    };
    // What the font gives: the widest byte label and the height of a line.
    struct Metrics {
        double axisLabelWidth = 0;
        double labelHeight = 0;
    };
    struct Geometry {
        QRectF plot;
        std::optional<QRectF> currentColumn;
        QList<Bar> bars;
        QList<double> gridLines; // the heights of the byte labels
        QList<Label> byteLabels; // right-aligned left of the plot, centred on their line
        QList<Label> weekLabels; // one column wide, under the plot
        bool operator==(const Geometry&) const = default;
    };

    static constexpr double barWidth = 0.6; // of a column
    static constexpr double headroom = 1.1; // the scale's end over the tallest week
    static constexpr double axisGap = 6;
    static constexpr double labelGap = 4;

    QList<Column> columns;
    int currentColumn = -1; // the newest week when there is one
    qint64 tallest = 1; // the largest week's total, at least one byte

    // The newest week is this week; negative figures count as nothing.
    static ActivityWeekChartLayout of(const QList<Core::DiskActivityLog::Week>& weeks);

    // The byte labels at nothing, half the tallest week and the tallest.
    QStringList byteTexts() const;
    Geometry geometry(const QSizeF& size, const Metrics& metrics) const;
    // Each week that moved something, for a screen reader.
    QString description() const;
};

} // namespace Features::Storage
