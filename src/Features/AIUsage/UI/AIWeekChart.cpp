#include "Features/AIUsage/UI/AIWeekChart.h"

#include "Features/AIUsage/UsageSummary.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace Features::AIUsage {

namespace {

constexpr int weekChartHeight = 110;
constexpr int weekChartSpacing = 8;
constexpr int weekChartTextHeight = 12;

} // namespace

AIWeekChart::AIWeekChart(const std::array<int64_t, 7>& perDay, const QDateTime& now, QWidget* parent)
    : QWidget(parent)
    , m_perDay(perDay)
    , m_weekdays(weekdays(now))
{
    setFixedHeight(weekChartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double AIWeekChart::barHeight(int64_t count, const std::array<int64_t, 7>& perDay)
{
    const int64_t largest = *std::max_element(perDay.begin(), perDay.end());
    const double scale = largest < 2 ? 1.0 : double(largest);
    return std::max(2.0, double(count) * 70.0 / scale);
}

QStringList AIWeekChart::weekdays(const QDateTime& now)
{
    const QLocale locale = QLocale::system();
    const QDate today = now.toLocalTime().date();
    QStringList names;
    for (int column = 0; column < 7; ++column)
        names.append(locale.toString(today.addDays(column - 6), QStringLiteral("ddd")));
    return names;
}

QSize AIWeekChart::sizeHint() const
{
    return {7 * 40, weekChartHeight};
}

void AIWeekChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    const QColor accent = palette().color(QPalette::Highlight);
    const double columnWidth = (width() - 6.0 * weekChartSpacing) / 7.0;
    const double bottom = height() - weekChartTextHeight - 3;
    for (int column = 0; column < 7; ++column) {
        const double left = column * (columnWidth + weekChartSpacing);
        const double barHeightPx = barHeight(m_perDay[size_t(column)], m_perDay);
        QColor fill = accent;
        if (column != 6)
            fill.setAlphaF(0.45f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(left, bottom - barHeightPx, columnWidth, barHeightPx), 3, 3);
        painter.setPen(secondary);
        painter.drawText(QRectF(left, bottom - barHeightPx - 3 - weekChartTextHeight, columnWidth, weekChartTextHeight),
                         Qt::AlignCenter, UsageSummary::compact(m_perDay[size_t(column)]));
        painter.drawText(QRectF(left, height() - weekChartTextHeight, columnWidth, weekChartTextHeight), Qt::AlignCenter,
                         m_weekdays.value(column));
    }
}

} // namespace Features::AIUsage
