#pragma once

#include <QRectF>
#include <QSize>

namespace Features::Presentation {

// Where a wallpaper is drawn so that it fills a screen: scaled by the larger
// of the two ratios, centred, the overflow cropped, never letterboxed.
class CoverPlacement {
public:
    // An empty image is drawn as it is, at the origin.
    static QRectF drawnRect(QSize image, QSize target);
};

} // namespace Features::Presentation
