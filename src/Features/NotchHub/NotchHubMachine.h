#pragma once

#include "Features/NotchHub/NotchHubPhase.h"

#include <QList>
#include <QtGlobal>

namespace Features::NotchHub {

// Which phase the pill is in. A plain value fed one event at a time; it
// owns no timer and answers the delayed timers its owner must start, each
// carrying the generation it was asked at. A timer that fires after a later
// change of the generation is ignored, so nothing is ever cancelled.
struct NotchHubMachine {
    enum class Timer { dwell, collapse, hud };

    // Start `timer` and, `after` seconds later, send it back with `generation`.
    struct Effect {
        Timer timer = Timer::dwell;
        double after = 0;
        qint64 generation = 0;

        bool operator==(const Effect&) const = default;
    };

    struct Event {
        enum class Kind {
            timerFired, pointerEntered, pointerExited, clicked, dragEntered, dragExited, dropped, levelChanged, reset,
        };
        Kind kind = Kind::clicked;
        // Only for `timerFired`.
        Timer timer = Timer::dwell;
        qint64 generation = 0;

        static Event fired(Timer timer, qint64 generation) { return {Kind::timerFired, timer, generation}; }
        static Event of(Kind kind) { return {kind, Timer::dwell, 0}; }
    };

    static constexpr double dwellSeconds = 0.2;
    static constexpr double collapseSeconds = 0.5;
    static constexpr double afterDropSeconds = 1.5;
    static constexpr double hudSeconds = 1.6;

    NotchHubPhase phase = NotchHubPhase::idle;
    bool pointerInside = false;
    bool dragInside = false;
    qint64 generation = 0;

    // Empty, or one timer to start.
    QList<Effect> handle(const Event& event);
    // What a stop leaves: closed, no flags, every pending timer void.
    void stop();

    bool operator==(const NotchHubMachine&) const = default;

private:
    QList<Effect> bump(NotchHubPhase next);
    QList<Effect> bump(NotchHubPhase next, Timer timer, double after);
};

} // namespace Features::NotchHub
