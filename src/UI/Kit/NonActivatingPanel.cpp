#include "UI/Kit/NonActivatingPanel.h"

#include "Platform/Desktop/X11Compositing.h"
#include "Platform/Desktop/Windows/X11WindowShape.h"
#include "UI/Kit/ApplicationX11Connection.h"
#include "UI/Kit/RoundedWindowShape.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace UI {

namespace {

bool glassShowsThrough()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    return Platform::compositingManagerRuns(applicationX11Connection());
}

} // namespace

NonActivatingPanel::NonActivatingPanel(QWidget* parent)
    : NonActivatingPanel(glassShowsThrough(), parent)
{
}

NonActivatingPanel::NonActivatingPanel(bool seeThroughShows, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint
                          | Qt::X11BypassWindowManagerHint)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground, seeThroughShows);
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
    if (isSeeThrough() || !testAttribute(Qt::WA_WState_Created))
        return;
    if (xcb_connection_t* connection = applicationX11Connection()) {
        const qreal ratio = devicePixelRatioF();
        Platform::setWindowShape(connection, quint32(winId()),
                                 RoundedWindowShape::region(size() * ratio, m_cornerRadius * ratio));
    }
}

} // namespace UI
