#include "Features/Storage/UI/ActivityWeekChart.h"

#include "Features/Storage/Activity/ActivityPageTexts.h"
#include "UI/Kit/TextStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace Features::Storage {

namespace {

QColor weekChartFaded(QColor colour, float alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

ActivityWeekChart::ActivityWeekChart(ActivityWeekChartLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_layout(std::move(layout))
{
    setFixedHeight(170);
    setAccessibleName(QStringLiteral("Moved to the Trash, last 12 weeks"));
    setAccessibleDescription(m_layout.description());
}

QFont ActivityWeekChart::labelFont() const
{
    QFont small = font();
    small.setPixelSize(10);
    return small;
}

void ActivityWeekChart::paintEvent(QPaintEvent*)
{
    const QFont small = labelFont();
    const QFontMetricsF metrics(small);
    double axisLabelWidth = 0;
    for (const QString& text : m_layout.byteTexts())
        axisLabelWidth = std::max(axisLabelWidth, metrics.horizontalAdvance(text));
    const ActivityWeekChartLayout::Geometry geometry = m_layout.geometry(size(), {axisLabelWidth, metrics.height()});

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (geometry.currentColumn)
        painter.fillRect(*geometry.currentColumn, weekChartFaded(palette().color(QPalette::Highlight), 0.08f));

    const QColor labelColour = UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary);
    painter.setPen(QPen(weekChartFaded(labelColour, 0.07f), 1));
    for (const double y : geometry.gridLines)
        painter.drawLine(QPointF(geometry.plot.left(), y), QPointF(geometry.plot.right(), y));
    painter.setPen(QPen(weekChartFaded(labelColour, 0.2f), 1));
    painter.drawLine(geometry.plot.topLeft(), geometry.plot.bottomLeft());
    painter.drawLine(geometry.plot.bottomLeft(), geometry.plot.bottomRight());

    painter.setPen(Qt::NoPen);
    for (const ActivityWeekChartLayout::Bar& bar : geometry.bars) {
        painter.setBrush(ActivityPageTexts::kindColour(bar.kind));
        painter.drawRect(bar.rect);
    }

    painter.setFont(small);
    painter.setPen(labelColour);
    for (const ActivityWeekChartLayout::Label& label : geometry.byteLabels)
        painter.drawText(label.rect, Qt::AlignRight | Qt::AlignVCenter, label.text);
    for (const ActivityWeekChartLayout::Label& label : geometry.weekLabels)
        painter.drawText(label.rect, Qt::AlignHCenter | Qt::AlignTop, metrics.elidedText(label.text, Qt::ElideRight, label.rect.width()));
}

} // namespace Features::Storage
