#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace Features::RadialMenu {

// A wedge's label on as many lines as it is given widths for, each within its
// width. A label that fits the first line keeps it; else its words are broken
// over the lines, and one that still does not fit ends after the last whole
// word that does, with "…". Only a word wider than a line by itself is cut
// between characters.
struct WedgeLabel {
    using WidthOf = std::function<double(const QString&)>;

    static QStringList fitted(const QString& label, const QList<double>& widths, const WidthOf& widthOf);
};

} // namespace Features::RadialMenu
