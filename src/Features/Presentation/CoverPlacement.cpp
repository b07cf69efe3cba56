#include "Features/Presentation/CoverPlacement.h"

#include <algorithm>

namespace Features::Presentation {

QRectF CoverPlacement::drawnRect(QSize image, QSize target)
{
    if (image.width() <= 0 || image.height() <= 0)
        return QRectF(QPointF(0, 0), QSizeF(image));
    const double scale = std::max(double(target.width()) / image.width(), double(target.height()) / image.height());
    const QSizeF drawn(image.width() * scale, image.height() * scale);
    return QRectF(QPointF((target.width() - drawn.width()) / 2, (target.height() - drawn.height()) / 2), drawn);
}

} // namespace Features::Presentation
