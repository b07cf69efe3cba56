#include "Features/NotchHub/UI/NotchChip.h"

#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::NotchHub {

NotchChip::NotchChip(NotchChipFace face, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent)
    , m_action(std::move(action))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    if (m_action)
        connect(this, &QAbstractButton::clicked, this, [this] { m_action(); });
    else
        setAttribute(Qt::WA_TransparentForMouseEvents);
    setFace(face);
}

void NotchChip::setFace(const NotchChipFace& face)
{
    if (face == m_face && !accessibleName().isEmpty())
        return;
    m_face = face;
    setToolTip(face.tooltip);
    setAccessibleName(face.title + QStringLiteral(": ") + face.detail);
    update();
}

QSize NotchChip::sizeHint() const
{
    return {110, 40};
}

void NotchChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(plate, QColor(255, 255, 255, 26));
    const QRect inner = rect().adjusted(10, 6, -10, -6);
    const int symbolSize = 14;
    const QColor symbolColour = m_face.isOn ? palette().color(QPalette::Highlight) : QColor(255, 255, 255, 204);
    painter.drawPixmap(QPoint(inner.left(), inner.center().y() - symbolSize / 2),
                       UI::Symbols::tinted(m_face.symbol, symbolColour, symbolSize, devicePixelRatioF()));
    const QRect texts = inner.adjusted(symbolSize + 6, 0, 0, 0);
    QFont caption = font();
    caption.setPixelSize(10);
    painter.setFont(caption);
    painter.setPen(QColor(255, 255, 255, 150));
    const int captionHeight = painter.fontMetrics().height();
    painter.drawText(QRect(texts.left(), texts.top(), texts.width(), captionHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     m_face.title);
    QFont value = font();
    value.setPixelSize(12);
    value.setWeight(QFont::Medium);
    painter.setFont(value);
    painter.setPen(Qt::white);
    painter.drawText(QRect(texts.left(), texts.top() + captionHeight, texts.width(), texts.height() - captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(m_face.detail, Qt::ElideRight, texts.width()));
}

} // namespace Features::NotchHub
