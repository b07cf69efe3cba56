#pragma once

#include "Features/Timers/FocusPhase.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Timers {

class TimerCalendar;
struct TimerState;

// What the focus card shows at a moment, derived from the timers' state:
// the header, the ring, the status and cycle lines and the controls, each
// with its tooltip and accessible name.
struct FocusCardFace {
    // The colour a part takes: the primary text colour or a phase's tint.
    enum class Tint { primary, work, rest, longRest };
    enum class Act { start, startOver, pauseOrResume, stop, skip, extend };
    struct Control {
        Act act = Act::start;
        QString text;
        QString tooltip;
        QString accessibleName;
        bool enabled = true;

        bool operator==(const Control&) const = default;
    };
    // What the card reads besides the state.
    struct Inputs {
        double now = 0;
        // Work stretches done in today's cycle.
        int inCycle = 0;
        // The long-break setting; 0 when long breaks are off.
        int everySetting = 0;
        int workMinutes = 25;
    };

    QString header;
    QString status;
    Tint statusTint = Tint::primary;
    std::optional<QString> cycle;
    double progress = 0;
    Tint ringTint = Tint::work;
    QString clock;
    // One row without a session, two with one.
    QList<QList<Control>> rows;

    static FocusCardFace of(const TimerState& state, const TimerCalendar& calendar, const Inputs& inputs);
    static Tint tintOf(FocusPhase phase);

    bool operator==(const FocusCardFace&) const = default;
};

} // namespace Features::Timers
