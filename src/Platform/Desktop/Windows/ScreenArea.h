#pragma once

#include <QRect>

namespace Platform {

// One display in global pixels, y-down: its whole frame and the part that
// panels and task bars leave free.
struct ScreenArea {
    QRect frame;
    QRect available;

    bool operator==(const ScreenArea&) const = default;
};

} // namespace Platform
