#include "UI/Overlays/HoldRingPanel.h"

#include "UI/Kit/TaskBarless.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Overlays/OverlayCapsule.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace UI {

namespace {
constexpr int ringPaddingX = 18;
constexpr int ringPaddingY = 12;
constexpr int ringTextGap = 10;
} // namespace

HoldRingPanel::HoldRingPanel(Platform::OwnWindows& windows)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    TaskBarless::keep(*this, windows, TaskBarless::Kind::notification);
    TextStyle::setPixelSize(this, 13, QFont::Medium);
}

void HoldRingPanel::setText(const QString& text)
{
    m_text = text;
    setAccessibleName(text);
    resize(sizeHint());
    update();
}

void HoldRingPanel::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    update();
}

QSize HoldRingPanel::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_text);
    return {ringPaddingX + ringSize + ringTextGap + textWidth + ringPaddingX,
            ringPaddingY + std::max(ringSize, metrics.height()) + ringPaddingY};
}

void HoldRingPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    OverlayCapsule::paint(painter, rect(), palette());

    const qreal inset = ringWidth / 2.0;
    const QRectF ring = QRectF(ringPaddingX, (height() - ringSize) / 2.0, ringSize, ringSize)
                            .adjusted(inset, inset, -inset, -inset);
    QColor track = palette().color(QPalette::WindowText);
    track.setAlphaF(0.18f);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(track, ringWidth));
    painter.drawEllipse(ring);
    if (m_progress > 0.0) {
        // Qt's angles run anticlockwise from three o'clock, in 1/16 degrees.
        QPen arc(palette().color(QPalette::Highlight), ringWidth, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        painter.drawArc(ring, 90 * 16, -int(std::lround(m_progress * 360 * 16)));
    }

    painter.setPen(palette().color(QPalette::WindowText));
    const int textLeft = ringPaddingX + ringSize + ringTextGap;
    painter.drawText(QRect(textLeft, 0, width() - textLeft - ringPaddingX, height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

} // namespace UI
