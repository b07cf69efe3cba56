#include "Features/NotchHub/UI/NotchControlTile.h"

#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::NotchHub {

NotchControlTile::NotchControlTile(Shell::Control control, std::function<void()> changed, QWidget* parent)
    : QAbstractButton(parent)
    , m_control(std::move(control))
    , m_changed(std::move(changed))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(m_control.title);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_control.setOn)
            m_control.setOn(!m_isOn);
        if (m_changed)
            m_changed();
    });
    refresh();
}

void NotchControlTile::refresh()
{
    m_isOn = m_control.isOn ? m_control.isOn() : false;
    setEnabled(isEnabledFor(m_control, m_isOn));
    setAccessibleDescription(m_isOn ? QStringLiteral("On") : QStringLiteral("Off"));
    update();
}

QSize NotchControlTile::sizeHint() const
{
    return {160, m_control.requirement ? 50 : 38};
}

void NotchControlTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(plate, QColor(255, 255, 255, 15));
    const QRect inner = rect().adjusted(6, 6, -6, -6);
    const QRectF circle(inner.left(), inner.center().y() - 13, 26, 26);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_isOn ? palette().color(QPalette::Highlight) : QColor(255, 255, 255, 38));
    painter.drawEllipse(circle);
    const int symbolSize = 14;
    painter.drawPixmap(circle.center().toPoint() - QPoint(symbolSize / 2, symbolSize / 2),
                       UI::Symbols::tinted(m_control.symbol, Qt::white, symbolSize, devicePixelRatioF()));
    const QRect texts = inner.adjusted(26 + 8, 0, 0, 0);
    QFont title = font();
    title.setPixelSize(11);
    title.setWeight(QFont::Medium);
    painter.setFont(title);
    painter.setPen(Qt::white);
    const int lineHeight = painter.fontMetrics().height();
    if (!m_control.requirement) {
        painter.drawText(texts, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_control.title);
        return;
    }
    const QRect titleRect(texts.left(), texts.top(), texts.width(), texts.height() - lineHeight);
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_control.title);
    QFont small = font();
    small.setPixelSize(10);
    painter.setFont(small);
    painter.setPen(QColor(255, 255, 255, 150));
    painter.drawText(QRect(texts.left(), texts.bottom() - lineHeight, texts.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(*m_control.requirement, Qt::ElideRight, texts.width()));
}

} // namespace Features::NotchHub
