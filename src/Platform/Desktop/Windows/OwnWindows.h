#pragma once

#include <QSize>
#include <QSizeF>

class QRegion;

namespace Platform {

// What the application asks of the display server and its window manager
// for windows of its own, named by their native ids (`QWidget::winId`):
// cutting one to a shape, keeping a floating one out of window lists or on
// every desktop, the proportions one keeps while it is resized, where the
// keyboard focus is, and holding the pointer for one. The window states a
// window is kept in are asked for again every time it is mapped, since
// window managers drop them when a window is withdrawn. GUI thread. Off X11
// nothing is changed.
class OwnWindows {
public:
    // Where a window kept on every desktop stands among the others.
    enum class Layer { below, above };
    // What a floating window is, so a window list or the window manager does
    // not take it for a program's window.
    enum class Kind { utility, popup, notification, dock };

    virtual ~OwnWindows() = default;

    // Cuts the window to `shape`, in its own pixels: what it draws and the
    // clicks it takes. An empty shape makes it whole again.
    virtual void setShape(quint64 window, const QRegion& shape) = 0;
    // Out of the task bar and the pager, and named as `kind`. Before every
    // map, where the window manager reads it.
    virtual void keepOutOfWindowLists(quint64 window, Kind kind) = 0;
    // On every desktop. Before the window is first mapped.
    virtual void keepOnEveryDesktop(quint64 window) = 0;
    // On every desktop, out of the task bar and the pager, kept below or
    // above the other windows. Before the window is first mapped.
    virtual void keepOnEveryDesktop(quint64 window, Layer layer) = 0;
    // Tells the window manager to keep the window at least `minimum` (its
    // own pixels) and in the proportions of `aspect` while it resizes it.
    virtual void keepProportions(quint64 window, QSize minimum, QSizeF aspect) = 0;

    // Follows the keyboard focus for the window afresh, as it shows.
    virtual void followFocus(quint64 window) = 0;
    // Whether the keyboard focus reached the window since `followFocus`
    // (not only because the pointer is over it) and is no longer on it: a
    // window that never had the focus has lost none. The server is asked
    // where the focus is now. Always true where that cannot be told.
    virtual bool hasLostFocus(quint64 window) const = 0;
    // Whether the keyboard focus is on the window now; true where that
    // cannot be told.
    virtual bool hasInputFocus(quint64 window) const = 0;

    // An active grab of the pointer for a mapped window, as a menu holds
    // while open: the window's own clicks reach it as before, and a click
    // anywhere else on the display comes to it too. False where another
    // client holds the pointer, or off X11.
    virtual bool grabPointer(quint64 window) = 0;
    virtual void letPointerGo() = 0;
};

} // namespace Platform
