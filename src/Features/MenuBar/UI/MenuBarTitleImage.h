#pragma once

#include "Features/MenuBar/MenuBarTitle.h"

#include <QColor>
#include <QImage>
#include <QSize>

namespace Features::MenuBar {

// A tray shows an image only, in a square slot, so the title is painted to
// the slot's size: one piece a row, as many rows as fit at a legible height,
// each text as large as its row allows and narrowed to the slot's width, a
// piece's graph faint behind its text. The tooltip holds every readout.
class MenuBarTitleImage {
public:
    static constexpr int smallestRowPixels = 8;

    // `size` in device-independent pixels; null for no pieces or no size.
    static QImage tile(const QList<MenuBarTitle::Piece>& pieces, QSize size, qreal devicePixelRatio,
                       const QColor& colour);
    // A width × 12 graph: the area under the samples at 55 % and the line
    // over it, or a faint baseline for fewer than two samples.
    static QImage graph(const QList<double>& samples, int width, const QColor& colour);
};

} // namespace Features::MenuBar
