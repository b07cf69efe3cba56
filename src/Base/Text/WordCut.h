#pragma once

#include <QString>

#include <functional>

namespace Base {

// Text on one line within a width: whole where it fits, else after its last
// whole word that fits with "…" (an ellipsis it ended in is dropped first);
// only a first word wider than the line by itself is cut, between whole
// characters (grapheme clusters: an emoji or a letter with its marks stays
// whole). Every cut is measured with the ellipsis that follows it.
struct WordCut {
    using WidthOf = std::function<double(const QString&)>;

    static QString fitted(const QString& text, double width, const WidthOf& widthOf);
};

} // namespace Base
