#include "Features/Battery/UI/PowerHistoryChart.h"

#include "UI/Panel/PanelColours.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Features::Battery {

namespace {

constexpr int chartHeight = 70;
constexpr int headerHeight = 16;

} // namespace

PowerHistoryChart::PowerHistoryChart(const PowerHistory& history, const QDateTime& now, std::function<void()> forget,
                                     QWidget* parent)
    : QWidget(parent)
    , m_history(history)
    , m_now(now)
    , m_forget(std::move(forget))
{
    const auto segments = m_history.segments(m_now);
    m_showsChart = std::any_of(segments.cbegin(), segments.cend(), [](const auto& segment) { return segment.size() >= 2; });
}

QString PowerHistoryChart::header() const
{
    const auto summary = m_history.summary(m_now);
    if (!summary)
        return QStringLiteral("Last 6 hours");
    return QStringLiteral("Last 6 hours: %1% to %2%").arg(summary->first.percentage).arg(summary->second.percentage);
}

QSize PowerHistoryChart::sizeHint() const
{
    return {240, headerHeight + chartHeight};
}

void PowerHistoryChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    painter.setPen(colours.secondary);
    painter.drawText(QRect(0, 0, width(), headerHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_showsChart ? header() : QStringLiteral("Not enough history yet to draw a chart."));
    if (!m_showsChart)
        return;
    const QRectF area(0, headerHeight + 2, width(), height() - headerHeight - 4);
    painter.setPen(QPen(colours.quaternary, 1));
    painter.drawRect(area);
    const QDateTime start = m_now.addSecs(qint64(-PowerHistory::window));
    const double span = PowerHistory::window + PowerHistory::ahead;
    const auto pointOf = [&](const PowerSample& sample) {
        const double x = area.left() + double(start.msecsTo(sample.at)) / 1000.0 / span * area.width();
        const double y = area.bottom() - std::clamp(sample.percentage, 0, 100) / 100.0 * area.height();
        return QPointF(x, y);
    };
    painter.setPen(QPen(colours.accent, 1.5));
    for (const auto& segment : m_history.segments(m_now)) {
        QPainterPath line(pointOf(segment.first()));
        for (const PowerSample& sample : segment)
            line.lineTo(pointOf(sample));
        painter.drawPath(line);
    }
}

void PowerHistoryChart::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Forget This History"), this, [this] {
        if (m_forget)
            m_forget();
    });
    menu.exec(event->globalPos());
}

} // namespace Features::Battery
