#pragma once

#include "Platform/Desktop/Windows/OwnWindows.h"

namespace Platform::Linux {

// Our windows on Qt's own X11 connection, since Qt made them there: the
// SHAPE extension, the `_NET_WM_STATE` and `_NET_WM_DESKTOP` properties and
// `WM_NORMAL_HINTS`. Nothing where Qt is not on X11.
class X11OwnWindows : public OwnWindows {
public:
    void setShape(quint64 window, const QRegion& shape) override;
    void keepOnEveryDesktop(quint64 window, Layer layer) override;
    void keepProportions(quint64 window, QSize minimum, QSizeF aspect) override;
};

} // namespace Platform::Linux
