#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace Features::Palette {

// Where the palette's window goes: centred left to right on the screen with
// the pointer, its middle raised by 16 % of that screen's free height (Qt's
// y grows downward, so raising subtracts).
class PalettePlacement {
public:
    struct Screen {
        QRect geometry;  // the whole screen
        QRect available; // less the panels and the task bar
    };

    // The screen holding the pointer, else the primary (the first given),
    // none when there are no screens: then the window stays where it was.
    static std::optional<QPoint> origin(const QList<Screen>& screens, QPoint pointer, QSize window);
};

} // namespace Features::Palette
