#include "Features/Timers/CountdownRowFace.h"

#include "Features/Timers/CountdownTimer.h"
#include "Features/Timers/TimerFormat.h"

#include <algorithm>
#include <cmath>

namespace Features::Timers {

CountdownRowFace CountdownRowFace::of(const CountdownTimer& timer, double now)
{
    const double remaining = timer.remaining(now);
    const bool paused = timer.pausedRemaining.has_value();
    CountdownRowFace face;
    face.title = timer.title();
    face.detail = paused ? QStringLiteral("Paused") : QStringLiteral("of ") + TimerFormat::duration(timer.duration);
    face.clock = TimerFormat::clock(remaining);
    // Measured in the clock's whole seconds, so ring and clock move together, once a second.
    face.progress = timer.duration > 0 ? std::clamp(1.0 - std::ceil(remaining) / timer.duration, 0.0, 1.0) : 1.0;
    face.paused = paused;
    face.pauseSymbol = paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill");
    face.pauseName = paused ? QStringLiteral("Resume") : QStringLiteral("Pause");
    face.cancelName = QStringLiteral("Cancel ") + face.title;
    return face;
}

} // namespace Features::Timers
