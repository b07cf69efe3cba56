#pragma once

#include <QString>

namespace Features::Timers {

struct CountdownTimer;

// What one countdown's row shows at a moment: the ring's fill, the two
// lines, the clock and the names of its two buttons.
struct CountdownRowFace {
    QString title;
    // "Paused", or "of " and the length.
    QString detail;
    QString clock;
    double progress = 0;
    bool paused = false;
    QString pauseSymbol;
    // "Pause" or "Resume": the button's tooltip and accessible name.
    QString pauseName;
    QString cancelName;

    static CountdownRowFace of(const CountdownTimer& timer, double now);

    bool operator==(const CountdownRowFace&) const = default;
};

} // namespace Features::Timers
