#pragma once

#include <QRegion>
#include <QSize>

namespace UI {

// The shape of a window cut to a rounded card: every pixel whose centre lies
// within the rounded rectangle of `size` and `radius`, one run of pixels a
// row at the corners. A radius larger than half the shorter side is taken as
// that half.
struct RoundedWindowShape {
    static QRegion region(QSize size, qreal radius);
};

} // namespace UI
