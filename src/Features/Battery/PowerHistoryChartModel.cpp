#include "Features/Battery/PowerHistoryChartModel.h"

#include "Features/Battery/PowerHistory.h"

#include <algorithm>

namespace Features::Battery {

PowerHistoryChartModel PowerHistoryChartModel::of(const PowerHistory& history, const QDateTime& now)
{
    PowerHistoryChartModel model{now, history.segments(now), std::nullopt};
    if (const auto summary = history.summary(now))
        model.summary = Summary{summary->first.percentage, summary->second.percentage};
    return model;
}

bool PowerHistoryChartModel::showsChart() const
{
    return std::any_of(segments.cbegin(), segments.cend(), [](const auto& segment) { return segment.size() >= 2; });
}

QList<PowerHistoryChartModel::Line> PowerHistoryChartModel::lines(const QSizeF& size) const
{
    QList<Line> result;
    for (const QList<PowerSample>& segment : segments) {
        if (segment.size() < 2)
            continue;
        Line line{{}, segment.last().isCharging};
        for (const PowerSample& sample : segment)
            line.points.append(point(sample, size));
        result.append(line);
    }
    return result;
}

QPointF PowerHistoryChartModel::point(const PowerSample& sample, const QSizeF& size) const
{
    const QDateTime start = now.addMSecs(qint64(-PowerHistory::window * 1000));
    const double x = double(start.msecsTo(sample.at)) / 1000.0 / PowerHistory::window * size.width();
    const double y = size.height() - sample.percentage / 100.0 * size.height();
    return {std::clamp(x, 0.0, size.width()), std::clamp(y, 0.0, size.height())};
}

} // namespace Features::Battery
