#include "Features/ScreenText/PinnedImageLayout.h"

#include <algorithm>
#include <cmath>

namespace Features::ScreenText {

QSizeF PinnedImageLayout::size(const QSizeF& natural, const QSizeF& available)
{
    if (natural.width() <= 0 || natural.height() <= 0)
        return QSizeF(minimumWidth, minimumHeight);
    const qreal fx = 0.6 * available.width() / natural.width();
    const qreal fy = 0.6 * available.height() / natural.height();
    qreal factor = 1;
    if (fx < 1)
        factor = std::min(fx, fy);
    else if (fy < 1)
        factor = fy;
    return QSizeF(std::max(natural.width() * factor, minimumWidth), std::max(natural.height() * factor, minimumHeight));
}

QPointF PinnedImageLayout::origin(const QRectF& available, const QSizeF& size, int openCount)
{
    const qreal offset = (openCount % cascadeLength) * cascadeStep;
    return QPointF(available.center().x() - size.width() / 2 + offset,
                   available.center().y() - size.height() / 2 + offset);
}

QSize PinnedImageLayout::keepAspect(const QSize& proposed, const QSize& current, const QSizeF& aspect)
{
    if (aspect.width() <= 0 || aspect.height() <= 0 || proposed.isEmpty())
        return proposed;
    const qreal ratio = aspect.width() / aspect.height();
    const bool widthLeads = std::abs(proposed.width() - current.width()) >= std::abs(proposed.height() - current.height());
    if (widthLeads)
        return QSize(proposed.width(), std::max(1, int(std::lround(proposed.width() / ratio))));
    return QSize(std::max(1, int(std::lround(proposed.height() * ratio))), proposed.height());
}

} // namespace Features::ScreenText
