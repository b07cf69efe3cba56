#include "Features/Timers/StopwatchFace.h"

#include "Features/Timers/Stopwatch.h"
#include "Features/Timers/TimerFormat.h"

namespace Features::Timers {

QString StopwatchFace::secondText() const
{
    return second == Second::lap ? QStringLiteral("Lap") : QStringLiteral("Reset");
}

StopwatchFace StopwatchFace::of(const Stopwatch& stopwatch, double at)
{
    StopwatchFace face;
    face.elapsed = TimerFormat::stopwatch(stopwatch.elapsed(at));
    if (stopwatch.isRunning()) {
        face.main = QStringLiteral("Pause");
        face.second = Second::lap;
        face.secondEnabled = true;
    } else {
        face.main = stopwatch.isIdle() ? QStringLiteral("Start") : QStringLiteral("Resume");
        face.second = Second::reset;
        face.secondEnabled = !stopwatch.isIdle();
    }
    const QList<double> durations = stopwatch.lapDurations();
    for (qsizetype index = durations.size() - 1; index >= 0 && face.laps.size() < lapsShown; --index)
        face.laps.append({QStringLiteral("Lap %1").arg(index + 1), TimerFormat::stopwatch(durations[index])});
    return face;
}

} // namespace Features::Timers
