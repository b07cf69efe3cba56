#include "Features/ScreenText/UI/ScrollingCaptureOutline.h"

#include "Features/ScreenText/ScrollingCapture.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::ScreenText {

ScrollingCaptureOutline::ScrollingCaptureOutline()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

QRegion ScrollingCaptureOutline::ring() const
{
    // Its own coordinates: the area lies 3 points in from every edge.
    return QRegion(rect()).subtracted(QRegion(rect().adjusted(3, 3, -3, -3)));
}

void ScrollingCaptureOutline::showAround(const QRect& area)
{
    setGeometry(ScrollingCapture::outlineFrame(area));
    // Without a compositing manager a clear window is not clear: the mask
    // keeps the area itself uncovered either way.
    setMask(ring());
    show();
}

void ScrollingCaptureOutline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({3, 2}); // 6 on, 4 off at width 2
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

} // namespace Features::ScreenText
