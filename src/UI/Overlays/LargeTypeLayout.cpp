#include "UI/Overlays/LargeTypeLayout.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace UI {

namespace {
// A twentieth of a point at the largest size: finer than anyone can see.
constexpr qreal largeTypeScalePrecision = 0.05 / LargeTypeLayout::largestPixelSize;
} // namespace

std::optional<QString> LargeTypeLayout::shownText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, trimmed);
    int counted = 0;
    while (counted < characterLimit && graphemes.toNextBoundary() >= 0)
        ++counted;
    if (counted < characterLimit)
        return trimmed;
    return trimmed.left(graphemes.position());
}

QSizeF LargeTypeLayout::textArea(const QSizeF& screen)
{
    const qreal inset = 2.0 * (screenMargin + plateMargin);
    return {std::max<qreal>(0, screen.width() - inset), std::max<qreal>(0, screen.height() - inset)};
}

qreal LargeTypeLayout::fittingScale(const std::function<bool(qreal scale)>& fits)
{
    if (fits(1.0))
        return 1.0;
    qreal fitting = smallestScale;
    qreal tooLarge = 1.0;
    while (tooLarge - fitting > largeTypeScalePrecision) {
        const qreal middle = (fitting + tooLarge) / 2;
        (fits(middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

} // namespace UI
