#include "Features/Storage/Activity/ActivityWeekChartLayout.h"

#include "Features/Storage/Activity/ActivityPageTexts.h"

#include <QPointF>

#include <algorithm>
#include <limits>

namespace Features::Storage {

namespace {

qint64 weekChartTotal(qint64 cleanups, qint64 uninstalls)
{
    // Figures come from a file; two huge ones must not wrap.
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    return cleanups > most - uninstalls ? most : cleanups + uninstalls;
}

QList<double> weekChartTicks(qint64 tallest)
{
    const double top = double(tallest);
    return {0.0, top / 2, top};
}

QList<qint64> weekChartTickBytes(qint64 tallest)
{
    // Whole numbers from the start: the largest figure does not survive a
    // round trip through a double.
    return {0, tallest / 2, tallest};
}

} // namespace

ActivityWeekChartLayout ActivityWeekChartLayout::of(const QList<Core::DiskActivityLog::Week>& weeks)
{
    ActivityWeekChartLayout layout;
    const std::optional<QDateTime> current = weeks.isEmpty() ? std::nullopt : std::optional(weeks.last().start);
    for (const Core::DiskActivityLog::Week& week : weeks) {
        const Column column{std::max<qint64>(0, week.byKind.value(Core::DiskActivityEvent::Kind::cleanup)),
                            std::max<qint64>(0, week.byKind.value(Core::DiskActivityEvent::Kind::uninstall)),
                            ActivityPageTexts::weekLabel(week.start, current)};
        layout.tallest = std::max(layout.tallest, weekChartTotal(column.cleanups, column.uninstalls));
        layout.columns.append(column);
    }
    layout.currentColumn = int(weeks.size()) - 1;
    return layout;
}

QStringList ActivityWeekChartLayout::byteTexts() const
{
    QStringList texts;
    for (const qint64 bytes : weekChartTickBytes(tallest))
        texts.append(ActivityPageTexts::size(bytes));
    return texts;
}

ActivityWeekChartLayout::Geometry ActivityWeekChartLayout::geometry(const QSizeF& size, const Metrics& metrics) const
{
    Geometry geometry;
    const double left = metrics.axisLabelWidth + axisGap;
    const double top = metrics.labelHeight / 2;
    geometry.plot = QRectF(left, top, std::max(0.0, size.width() - left),
                           std::max(0.0, size.height() - metrics.labelHeight - labelGap - top));
    const QRectF& plot = geometry.plot;
    const double scaleEnd = double(tallest) * headroom;
    const auto heightOf = [&](double bytes) { return plot.bottom() - bytes / scaleEnd * plot.height(); };

    const QStringList texts = byteTexts();
    const QList<double> ticks = weekChartTicks(tallest);
    for (qsizetype index = 0; index < ticks.size(); ++index) {
        const double y = heightOf(ticks[index]);
        geometry.gridLines.append(y);
        geometry.byteLabels.append({texts[index], QRectF(0, y - metrics.labelHeight / 2, metrics.axisLabelWidth, metrics.labelHeight)});
    }

    const double columnWidth = columns.isEmpty() ? 0 : plot.width() / double(columns.size());
    const double barLeftInset = columnWidth * (1 - barWidth) / 2;
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const Column& column = columns[index];
        const double slot = plot.left() + columnWidth * double(index);
        if (index == currentColumn)
            geometry.currentColumn = QRectF(slot, plot.top(), columnWidth, plot.height());
        const double barLeft = slot + barLeftInset;
        const double barRight = barLeft + columnWidth * barWidth;
        const double cleanupsTop = heightOf(double(column.cleanups));
        if (column.cleanups >= 1)
            geometry.bars.append({QRectF(QPointF(barLeft, cleanupsTop), QPointF(barRight, plot.bottom())), Core::DiskActivityEvent::Kind::cleanup});
        if (column.uninstalls >= 1) {
            // Only a total too large to add up can pass the scale's end.
            const double uninstallsTop = heightOf(std::min(double(column.cleanups) + double(column.uninstalls), double(tallest)));
            geometry.bars.append({QRectF(QPointF(barLeft, uninstallsTop), QPointF(barRight, cleanupsTop)), Core::DiskActivityEvent::Kind::uninstall});
        }
        geometry.weekLabels.append({column.label, QRectF(slot, plot.bottom() + labelGap, columnWidth, metrics.labelHeight)});
    }
    return geometry;
}

QString ActivityWeekChartLayout::description() const
{
    QStringList weeks;
    for (const Column& column : columns) {
        QStringList moved;
        if (column.cleanups >= 1)
            moved.append(ActivityPageTexts::size(column.cleanups) + QStringLiteral(" from cleanups"));
        if (column.uninstalls >= 1)
            moved.append(ActivityPageTexts::size(column.uninstalls) + QStringLiteral(" from uninstalls"));
        if (!moved.isEmpty())
            weeks.append(column.label + QStringLiteral(": ") + moved.join(QStringLiteral(", ")));
    }
    if (weeks.isEmpty())
        return QStringLiteral("Nothing moved to the Trash in these weeks");
    return weeks.join(QStringLiteral("; "));
}

} // namespace Features::Storage
