#include "Features/Compress/UI/CompressCard.h"

#include "UI/Kit/DiskStyle.h"

#include <QPainter>

namespace Features::Compress {

void CompressCard::setOutlined(bool outlined)
{
    m_outlined = outlined;
    update();
}

void CompressCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(UI::DiskStyle::cardFill(palette()));
    painter.drawRoundedRect(card, 12, 12);
    if (!m_outlined)
        return;
    QPen outline(palette().color(QPalette::Highlight), 2);
    outline.setDashPattern({3, 2}); // 6 on, 4 off at a width of 2
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card, 12, 12);
}

} // namespace Features::Compress
