#pragma once

#include "Features/WindowSwitcher/DockEdge.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace Features::WindowSwitcher {

// Where the task-bar preview goes: beside its button on the task bar's
// edge, 6 points from it, clamped 4 points inside the display that holds
// the button. Screens are y-up with the origin at the primary display's
// bottom left; the button's place comes y-down from its top left.
class DockPreviewPlacement {
public:
    static constexpr qreal gap = 6;
    static constexpr qreal margin = 4;

    // `screens` in the system's order, the primary first; `main` is the
    // screen used when none holds the button.
    static QRectF frame(QSizeF content, QRectF iconYDown, DockEdge edge, const QList<QRectF>& screens,
                        std::optional<QRectF> main = std::nullopt);
};

} // namespace Features::WindowSwitcher
