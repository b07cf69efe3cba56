#pragma once

#include "Features/MenuBar/MenuBarTitle.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <memory>

namespace Features::MenuBar {

// A tray shows an image only, in a square slot, so the title is painted to
// the slot's size: one piece a row, as many rows as fit at a legible height,
// each text as large as its row allows and narrowed to the slot's width, a
// piece's graph faint behind its text. The tooltip holds every readout.
// One painter serves one status item's tiles and keeps what repeats between
// them: each row's text as drawn, the font, and the canvases with their
// paint engines, which cost more to make than a tile does to paint.
class MenuBarTitleImage {
public:
    static constexpr int smallestRowPixels = 8;

    MenuBarTitleImage();
    ~MenuBarTitleImage();
    MenuBarTitleImage(const MenuBarTitleImage&) = delete;
    MenuBarTitleImage& operator=(const MenuBarTitleImage&) = delete;

    // How many of `count` pieces a slot of `size` shows, the first ones.
    static qsizetype rowsShown(qsizetype count, QSize size);
    // `size` in device-independent pixels; null for no pieces or no size.
    QImage tile(const QList<MenuBarTitle::Piece>& pieces, QSize size, qreal devicePixelRatio, const QColor& colour);
    // A width × 12 graph: the area under the samples at 55 % and the line
    // over it, or a faint baseline for fewer than two samples.
    static QImage graph(const QList<double>& samples, int width, const QColor& colour);

private:
    struct Kept;

    QImage rowText(qsizetype index, const QString& text, QSizeF row, qreal devicePixelRatio, const QColor& colour);
    QImage drawnRowText(const QString& text, QSizeF row, qreal devicePixelRatio, const QColor& colour);

    std::unique_ptr<Kept> m_kept;
};

} // namespace Features::MenuBar
