#pragma once

#include "Base/Result.h"

#include <QImage>
#include <QList>
#include <QRect>

namespace Platform {

// The pixels of the screen. Rectangles are global, y down, in device
// pixels. Blocks on the display server; any thread, one at a time.
class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;

    // The displays, the primary first; empty without a display.
    virtual QList<QRect> screens() = 0;
    virtual Base::Result<QImage> grabArea(const QRect& area) = 0;
    // The window's frame as it shows; its visible part where no compositing
    // manager keeps its picture.
    virtual Base::Result<QImage> grabWindow(quint64 window) = 0;
};

} // namespace Platform
