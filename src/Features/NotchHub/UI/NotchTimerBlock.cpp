#include "Features/NotchHub/UI/NotchTimerBlock.h"

#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::NotchHub {

NotchTimerBlock::NotchTimerBlock(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void NotchTimerBlock::setRows(const QList<Shell::RunningTimers::Line>& rows)
{
    if (rows == m_rows)
        return;
    const bool resized = rows.size() != m_rows.size();
    m_rows = rows;
    QStringList spoken;
    for (const Shell::RunningTimers::Line& row : rows)
        spoken.append(row.title + QStringLiteral(", ") + row.time);
    setAccessibleName(spoken.join(QStringLiteral("; ")));
    if (resized) {
        setFixedHeight(sizeHint().height());
        updateGeometry();
    }
    update();
}

QSize NotchTimerBlock::sizeHint() const
{
    const int count = int(m_rows.size());
    return {200, 20 + count * rowHeight + std::max(0, count - 1) * 4};
}

void NotchTimerBlock::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(plate, QColor(255, 255, 255, 20));
    QFont font = this->font();
    font.setPixelSize(12);
    QFont clock = font;
    int top = 10;
    for (const Shell::RunningTimers::Line& row : m_rows) {
        const QRect line(10, top, width() - 20, rowHeight);
        const int symbolSize = 13;
        painter.drawPixmap(QPoint(line.left() + (16 - symbolSize) / 2, line.center().y() - symbolSize / 2),
                           UI::Symbols::tinted(row.symbol, QColor(255, 149, 0), symbolSize, devicePixelRatioF()));
        painter.setFont(clock);
        const int clockWidth = painter.fontMetrics().horizontalAdvance(row.time);
        painter.setPen(row.isPaused ? QColor(255, 255, 255, 150) : QColor(Qt::white));
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, row.time);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QRect titleRect(line.left() + 16 + 8, line.top(), line.width() - 16 - 8 - clockWidth - 8, line.height());
        painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(row.title, Qt::ElideRight, titleRect.width()));
        top += rowHeight + 4;
    }
}

} // namespace Features::NotchHub
