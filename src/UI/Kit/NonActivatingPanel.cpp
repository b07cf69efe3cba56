#include "UI/Kit/NonActivatingPanel.h"

#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Kit/TaskBarless.h"

#include <QPainter>
#include <QPainterPath>

namespace UI {

NonActivatingPanel::NonActivatingPanel(Platform::OwnWindows& windows, QWidget* parent)
    : NonActivatingPanel(windows, RoundedWindowShape::desktopShowsThrough(), parent)
{
}

NonActivatingPanel::NonActivatingPanel(Platform::OwnWindows& windows, bool seeThroughShows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint
                          | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground, seeThroughShows);
    TaskBarless::keep(*this, windows, TaskBarless::Kind::popup);
}

QRegion NonActivatingPanel::cornerShape() const
{
    return isSeeThrough() ? QRegion() : RoundedWindowShape::region(size(), m_cornerRadius);
}

void NonActivatingPanel::setCornerRadius(qreal radius)
{
    if (radius == m_cornerRadius)
        return;
    m_cornerRadius = radius;
    cutToCorners();
    update();
}

void NonActivatingPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::Window);
    if (isSeeThrough())
        fill.setAlphaF(0.92);
    QPainterPath glass;
    glass.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(glass, fill);
}

void NonActivatingPanel::resizeEvent(QResizeEvent* event)
{
    cutToCorners();
    QWidget::resizeEvent(event);
}

void NonActivatingPanel::showEvent(QShowEvent* event)
{
    cutToCorners();
    QWidget::showEvent(event);
}

void NonActivatingPanel::cutToCorners()
{
    if (!isSeeThrough())
        RoundedWindowShape::cut(*this, m_cornerRadius);
}

} // namespace UI
