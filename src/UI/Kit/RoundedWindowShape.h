#pragma once

#include <QRegion>
#include <QSize>

class QWidget;

namespace UI {

// The shape of a window cut to a rounded card: every pixel whose centre lies
// within the rounded rectangle of `size` and `radius`, one run of pixels a
// row at the corners. A radius larger than half the shorter side is taken as
// that half.
struct RoundedWindowShape {
    static QRegion region(QSize size, qreal radius);
    // Whether the desktop shows through a window's clear parts: off X11 it
    // is taken to, on X11 only while a compositing manager runs.
    static bool desktopShowsThrough();
    // Cuts `window` on the X server to that shape at its size, in device
    // pixels; nothing before its native window is made, or off X11.
    static void cut(QWidget& window, qreal radius);
};

} // namespace UI
