#pragma once

#include <QSize>
#include <QSizeF>

class QRegion;

namespace Platform {

// What the application asks of the display server and its window manager
// for windows of its own, named by their native ids (`QWidget::winId`):
// cutting one to a shape, keeping a floating one on every desktop, and the
// proportions one keeps while it is resized. GUI thread. Off X11 nothing is
// changed.
class OwnWindows {
public:
    // Where a window kept on every desktop stands among the others.
    enum class Layer { below, above };

    virtual ~OwnWindows() = default;

    // Cuts the window to `shape`, in its own pixels: what it draws and the
    // clicks it takes. An empty shape makes it whole again.
    virtual void setShape(quint64 window, const QRegion& shape) = 0;
    // On every desktop, out of the task bar and the pager, kept below or
    // above the other windows. Before the window is first mapped, where the
    // window manager reads it.
    virtual void keepOnEveryDesktop(quint64 window, Layer layer) = 0;
    // Tells the window manager to keep the window at least `minimum` (its
    // own pixels) and in the proportions of `aspect` while it resizes it.
    virtual void keepProportions(quint64 window, QSize minimum, QSizeF aspect) = 0;
};

} // namespace Platform
