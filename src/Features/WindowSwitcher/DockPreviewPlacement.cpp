#include "Features/WindowSwitcher/DockPreviewPlacement.h"

#include <algorithm>

namespace Features::WindowSwitcher {

QRectF DockPreviewPlacement::frame(QSizeF content, QRectF iconYDown, DockEdge edge, const QList<QRectF>& screens,
                                   std::optional<QRectF> main)
{
    const qreal width = content.width();
    const qreal height = content.height();
    const qreal primaryHeight = screens.isEmpty() ? 0 : screens.first().height();
    const QRectF icon(iconYDown.x(), primaryHeight - (iconYDown.y() + iconYDown.height()), iconYDown.width(),
                      iconYDown.height());
    qreal x = 0;
    qreal y = 0;
    switch (edge) {
    case DockEdge::bottom:
        x = icon.center().x() - width / 2;
        y = icon.y() + icon.height() + gap;
        break;
    case DockEdge::top:
        x = icon.center().x() - width / 2;
        y = icon.y() - gap - height;
        break;
    case DockEdge::left:
        x = icon.x() + icon.width() + gap;
        y = icon.center().y() - height / 2;
        break;
    case DockEdge::right:
        x = icon.x() - gap - width;
        y = icon.center().y() - height / 2;
        break;
    }
    QRectF screen = main.value_or(QRectF());
    for (const QRectF& each : screens)
        if (each.intersects(icon)) {
            screen = each;
            break;
        }
    // Lower bound first: a panel larger than the screen keeps its far edge in.
    x = std::min(std::max(x, screen.left() + margin), screen.left() + screen.width() - width - margin);
    y = std::min(std::max(y, screen.top() + margin), screen.top() + screen.height() - height - margin);
    return {x, y, width, height};
}

} // namespace Features::WindowSwitcher
