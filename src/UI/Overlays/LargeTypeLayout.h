#pragma once

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace UI {

// How large type fits its text to the screen: the text as shown, and the
// largest size between 8% and all of 220 points at which it fits once
// wrapped.
class LargeTypeLayout {
public:
    static constexpr qreal largestPixelSize = 220;
    static constexpr qreal smallestScale = 0.08;
    static constexpr int characterLimit = 400;
    // Between the screen's edges and the plate, and the plate and the text.
    static constexpr int screenMargin = 60;
    static constexpr int plateMargin = 48;

    // Trimmed of white space at both ends and cut to its first 400
    // characters as a person counts them; nothing when blank.
    static std::optional<QString> shownText(const QString& text);
    // The room the text has on a screen of that size.
    static QSizeF textArea(const QSizeF& screen);
    // The largest scale of the 220-point size, down to 8%, for which `fits`
    // holds; 8% when even that does not fit.
    static qreal fittingScale(const std::function<bool(qreal scale)>& fits);
};

} // namespace UI
