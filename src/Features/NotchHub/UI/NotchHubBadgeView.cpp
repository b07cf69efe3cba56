#include "Features/NotchHub/UI/NotchHubBadgeView.h"

#include "UI/Kit/Symbols.h"

#include <QPainter>

namespace Features::NotchHub {

NotchHubBadgeView::NotchHubBadgeView(NotchHubModel::Badge badge, QWidget* parent)
    : QWidget(parent)
    , m_badge(std::move(badge))
{
    setFixedHeight(30);
    setAccessibleName(m_badge.text);
}

void NotchHubBadgeView::setBadge(NotchHubModel::Badge badge)
{
    m_badge = std::move(badge);
    setAccessibleName(m_badge.text);
    update();
}

void NotchHubBadgeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int symbolSize = 15;
    const QRect inner = rect().adjusted(14, 0, -14, 0);
    const QPixmap symbol = UI::Symbols::tinted(m_badge.symbol, m_badge.tint, symbolSize, devicePixelRatioF());
    painter.drawPixmap(QPoint(inner.left(), (height() - symbolSize) / 2), symbol);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRect textRect = inner.adjusted(symbolSize + 8, 0, 0, 0);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(m_badge.text, Qt::ElideMiddle, textRect.width()));
}

} // namespace Features::NotchHub
