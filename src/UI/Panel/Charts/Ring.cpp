#include "UI/Panel/Charts/Ring.h"

#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelGeometry.h"
#include "UI/Panel/Charts/RingArc.h"

#include <QPainter>

namespace UI {

namespace {
constexpr qreal ringLineWidth = 5;
constexpr int captionGap = 4;
constexpr int ringTextPadding = 6;
} // namespace

Ring::Ring(double value, const QString& label, const QString& text, const QColor& colour, int diameter,
           QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_label(label)
    , m_text(text)
    , m_colour(colour)
    , m_diameter(diameter)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Ring::setReading(double value, const QString& text, const QColor& colour)
{
    m_value = value;
    m_text = text;
    m_colour = colour;
    update();
}

QFont Ring::figureFont() const
{
    QFont result = font();
    result.setPixelSize(12);
    result.setWeight(QFont::Medium);
    return result;
}

QFont Ring::captionFont() const
{
    QFont result = font();
    result.setPixelSize(9);
    return result;
}

QSize Ring::sizeHint() const
{
    const QFontMetrics caption(captionFont());
    return {std::max(m_diameter, caption.horizontalAdvance(m_label)), m_diameter + captionGap + caption.height()};
}

void Ring::paintEvent(QPaintEvent*)
{
    const PanelColours colours = PanelColours::from(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF square((width() - m_diameter) / 2.0, 0, m_diameter, m_diameter);
    RingArc::draw(painter, square, ringLineWidth, m_value, colours.quaternary, m_colour);
    QFont figure = figureFont();
    const qreal available = m_diameter - 2 * ringTextPadding;
    figure.setPixelSize(qRound(12 * PanelGeometry::shrinkFactor(QFontMetrics(figure).horizontalAdvance(m_text),
                                                                available, 0.7)));
    painter.setFont(figure);
    painter.setPen(colours.primary);
    painter.drawText(square, Qt::AlignCenter | Qt::TextSingleLine, m_text);

    painter.setFont(captionFont());
    painter.setPen(colours.secondary);
    painter.drawText(QRectF(0, m_diameter + captionGap, width(), height() - m_diameter - captionGap),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, m_label);
}

} // namespace UI
