#pragma once

#include <QRectF>

namespace Features::Windows {

// One display as the window arithmetic sees it, y-up: its whole frame and
// the part panels and task bars leave free.
struct DisplayArea {
    QRectF frame;
    QRectF visibleFrame;
};

} // namespace Features::Windows
