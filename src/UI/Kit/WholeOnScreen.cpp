#include "UI/Kit/WholeOnScreen.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace UI {

WholeOnScreen::WholeOnScreen(QWidget& window, std::function<QRect()> room)
    : QObject(&window)
    , m_room(std::move(room))
{
}

void WholeOnScreen::keep(QWidget& window, std::function<QRect()> room)
{
    // Placed again before the last keeper fitted it: the newest room holds.
    for (WholeOnScreen* earlier : window.findChildren<WholeOnScreen*>(Qt::FindDirectChildrenOnly)) {
        window.removeEventFilter(earlier);
        earlier->setParent(nullptr);
        earlier->deleteLater();
    }
    auto* keeper = new WholeOnScreen(window, std::move(room));
    // Framed at an earlier showing: fitted by that frame now, and again once
    // it shows, where the window manager may frame it anew.
    if (!window.isVisible() && hasFrame(window))
        keeper->fit(window);
    window.installEventFilter(keeper);
}

bool WholeOnScreen::hasFrame(const QWidget& window)
{
    return window.frameGeometry() != window.geometry();
}

void WholeOnScreen::fit(QWidget& window) const
{
    const QRect room = m_room ? m_room() : QRect();
    const QScreen* screen = window.screen();
    if (room.isEmpty() && !screen)
        return;
    const QRect work = room.isEmpty() ? screen->availableGeometry() : room;
    const QRect frame = window.frameGeometry();
    if (work.contains(frame))
        return;
    const QRect placed = fitted(window.geometry(), frame, work);
    window.resize(placed.size());
    window.move(placed.topLeft() - (window.geometry().topLeft() - frame.topLeft()));
}

QRect WholeOnScreen::fitted(const QRect& window, const QRect& frame, const QRect& workArea)
{
    const int extraWidth = frame.width() - window.width();
    const int extraHeight = frame.height() - window.height();
    const QSize size(std::min(window.width(), workArea.width() - extraWidth),
                     std::min(window.height(), workArea.height() - extraHeight));
    const QSize frameSize = size + QSize(extraWidth, extraHeight);
    const int x = std::clamp(frame.x(), workArea.x(), workArea.x() + workArea.width() - frameSize.width());
    const int y = std::clamp(frame.y(), workArea.y(), workArea.y() + workArea.height() - frameSize.height());
    return QRect(QPoint(x, y) + (window.topLeft() - frame.topLeft()), size);
}

bool WholeOnScreen::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* window = qobject_cast<QWidget*>(watched);
    if ((type == QEvent::Move || type == QEvent::Resize) && window == parent() && window->isVisible()
        && hasFrame(*window)) {
        window->removeEventFilter(this);
        fit(*window);
        deleteLater();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace UI
