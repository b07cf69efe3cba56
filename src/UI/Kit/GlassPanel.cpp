#include "UI/Kit/GlassPanel.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

namespace UI {

GlassPanel::GlassPanel(Platform::OwnWindows& windows, Platform::HotKeyBackend* heldKeys, const QString& title,
                       qreal cornerRadius, QSize size)
    : KeyablePanel(windows, heldKeys)
    , m_radius(cornerRadius)
{
    setWindowTitle(title);
    setCornerRadius(cornerRadius);
    resize(size);
}

QScreen* GlassPanel::screenUnderPointer()
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().first();
    return screen;
}

void GlassPanel::placeOnScreenUnderPointer(const std::function<QPoint(const QRect& available)>& place)
{
    QScreen* screen = screenUnderPointer();
    if (!screen)
        return;
    if (windowHandle())
        windowHandle()->setScreen(screen);
    move(place(screen->availableGeometry()));
}

void GlassPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath glass;
    glass.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    QColor fill = palette().color(QPalette::Window);
    fill.setAlphaF(0.97f);
    painter.fillPath(glass, fill);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(glass);
}

void GlassPanel::mousePressEvent(QMouseEvent* event)
{
    if (QWindow* handle = windowHandle())
        handle->startSystemMove();
    KeyablePanel::mousePressEvent(event);
}

} // namespace UI
