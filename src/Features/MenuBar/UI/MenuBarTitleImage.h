#pragma once

#include "Features/MenuBar/MenuBarTitle.h"

#include <QColor>
#include <QImage>

namespace Features::MenuBar {

// A tray shows an image only, so the title is painted: the pieces left to
// right in one colour, each graph before its text, two spaces apart.
class MenuBarTitleImage {
public:
    // Empty for no pieces.
    static QImage strip(const QList<MenuBarTitle::Piece>& pieces, int height, const QColor& colour);
    // A width × 12 graph: the area under the samples at 55 % and the line
    // over it, or a faint baseline for fewer than two samples.
    static QImage graph(const QList<double>& samples, int width, const QColor& colour);
};

} // namespace Features::MenuBar
