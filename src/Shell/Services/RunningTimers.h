#pragma once

#include <QList>
#include <QString>

#include <functional>

class QObject;

namespace Shell {

// What the timers run now, as a glance shows it (the open notch hub): a
// line per countdown, by time left, then the focus session, then the
// stopwatch. GUI thread.
class RunningTimers {
public:
    struct Line {
        // A countdown's identifier, "focus" or "stopwatch": kept across redraws.
        QString id;
        QString symbol;
        QString title;
        QString time;
        bool isPaused = false;

        bool operator==(const Line&) const = default;
    };

    virtual ~RunningTimers() = default;

    // At most `most` lines, countdowns first.
    virtual QList<Line> lines(int most) const = 0;
    // Calls `changed`, within `context`'s life, whenever a timer starts,
    // ends, pauses or ticks.
    virtual void watch(QObject* context, std::function<void()> changed) = 0;
};

} // namespace Shell
