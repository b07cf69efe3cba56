#include "UI/Kit/CapsuleBadge.h"

#include "UI/Kit/TextStyle.h"

#include <QPainter>
#include <QStyle>

namespace UI {

CapsuleBadge::CapsuleBadge(const QString& text, const QColor& tint, const Style& style, std::optional<int> width,
                           QWidget* parent)
    : QWidget(parent)
    , m_text(text)
    , m_tint(tint)
    , m_style(style)
{
    TextStyle::setPixelSize(this, style.pixelSize, style.weight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    if (width)
        setFixedWidth(*width);
}

QSize CapsuleBadge::capsuleSize() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text) + 2 * m_style.horizontalPadding,
            metrics.height() + 2 * m_style.verticalPadding};
}

QRect CapsuleBadge::capsuleRect() const
{
    const QSize size = capsuleSize();
    const QRect leading(QPoint(0, (height() - size.height()) / 2), size);
    return QStyle::visualRect(layoutDirection(), rect(), leading);
}

QSize CapsuleBadge::sizeHint() const
{
    return capsuleSize();
}

QSize CapsuleBadge::minimumSizeHint() const
{
    return capsuleSize();
}

void CapsuleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = capsuleRect();
    QColor fill = m_tint;
    fill.setAlphaF(float(m_style.fillOpacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    const qreal radius = capsule.height() / 2;
    painter.drawRoundedRect(capsule, radius, radius);
    painter.setPen(m_tint);
    painter.drawText(capsule, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace UI
