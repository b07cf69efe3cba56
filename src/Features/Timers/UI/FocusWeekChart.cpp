#include "Features/Timers/UI/FocusWeekChart.h"

#include "UI/Panel/PanelColours.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Timers {

namespace {

constexpr int focusWeekGap = 6;
constexpr int focusWeekSpacing = 3;
constexpr int focusWeekTextHeight = 12;
constexpr qreal focusWeekRadius = 3;

QColor focusWeekOrange()
{
    return QColor(255, 149, 0);
}

} // namespace

FocusWeekChart::FocusWeekChart(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FocusWeekChart::sizeHint() const
{
    return {200, 2 * focusWeekTextHeight + 2 * focusWeekSpacing + int(FocusWeekBars::trackHeight)};
}

void FocusWeekChart::setWeek(const QList<FocusWeekBars::Column>& columns, const QStringList& letters, const QString& spoken)
{
    setAccessibleName(spoken);
    if (columns == m_columns && letters == m_letters)
        return;
    m_columns = columns;
    m_letters = letters;
    update();
}

void FocusWeekChart::paintEvent(QPaintEvent*)
{
    if (m_columns.isEmpty())
        return;
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qsizetype count = m_columns.size();
    const qreal columnWidth = (width() - focusWeekGap * (count - 1)) / qreal(count);
    const qreal trackTop = focusWeekTextHeight + focusWeekSpacing;
    const qreal letterTop = trackTop + FocusWeekBars::trackHeight + focusWeekSpacing;
    QFont valueFont = font();
    valueFont.setPixelSize(9);
    valueFont.setWeight(QFont::Medium);
    QFont letterFont = font();
    letterFont.setPixelSize(9);
    for (qsizetype index = 0; index < count; ++index) {
        const FocusWeekBars::Column& column = m_columns[index];
        const qreal left = index * (columnWidth + focusWeekGap);
        painter.setFont(valueFont);
        painter.setPen(colours.secondary);
        painter.drawText(QRectF(left, 0, columnWidth, focusWeekTextHeight), Qt::AlignCenter, column.value);
        QPainterPath track;
        track.addRoundedRect(QRectF(left, trackTop, columnWidth, FocusWeekBars::trackHeight), focusWeekRadius, focusWeekRadius);
        painter.fillPath(track, UI::PanelColours::withOpacity(colours.primary, 0.08));
        if (column.height) {
            QPainterPath bar;
            bar.addRoundedRect(QRectF(left, trackTop + FocusWeekBars::trackHeight - *column.height, columnWidth, *column.height),
                               focusWeekRadius, focusWeekRadius);
            painter.fillPath(bar, column.isToday ? focusWeekOrange() : UI::PanelColours::withOpacity(focusWeekOrange(), 0.5));
        }
        letterFont.setBold(column.isToday);
        painter.setFont(letterFont);
        painter.setPen(column.isToday ? colours.primary : colours.secondary);
        painter.drawText(QRectF(left, letterTop, columnWidth, focusWeekTextHeight), Qt::AlignCenter,
                         m_letters.value(index));
    }
}

} // namespace Features::Timers
