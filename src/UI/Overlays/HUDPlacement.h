#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace UI {

// Where the overlay sits: on the screen that holds the pointer, centred
// across it, its lower edge 14% of the available height above the bottom of
// the available area (the screen less panels and docks).
class HUDPlacement {
public:
    struct Screen {
        QRect frame;
        QRect available;
    };

    // The available area of the first screen, in the system's order, whose
    // frame holds the pointer; else the primary screen's; nothing without one.
    static std::optional<QRect> area(const QPoint& pointer, const QList<Screen>& screens, int primary);
    static QRect frame(const QSize& size, const QRect& available);
};

} // namespace UI
