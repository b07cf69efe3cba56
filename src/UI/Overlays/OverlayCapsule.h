#pragma once

class QPainter;
class QPalette;
class QRect;

namespace UI {

// The plate the overlays sit on: a capsule in the window colour, nearly
// opaque, with a faint edge.
class OverlayCapsule {
public:
    static void paint(QPainter& painter, const QRect& bounds, const QPalette& palette);
};

} // namespace UI
