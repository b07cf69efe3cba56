#include "Features/Timers/FocusCardFace.h"

#include "Features/Timers/FocusCardText.h"
#include "Features/Timers/TimerFormat.h"
#include "Features/Timers/TimerState.h"

#include <algorithm>
#include <cmath>

namespace Features::Timers {

namespace {

QString focusFacePhaseText(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return QStringLiteral("Working");
    case FocusPhase::rest: return QStringLiteral("On a break");
    case FocusPhase::longRest: return QStringLiteral("On a long break");
    }
    return QString();
}

} // namespace

FocusCardFace::Tint FocusCardFace::tintOf(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work: return Tint::work;
    case FocusPhase::rest: return Tint::rest;
    case FocusPhase::longRest: return Tint::longRest;
    }
    return Tint::work;
}

FocusCardFace FocusCardFace::of(const TimerState& state, const TimerCalendar& calendar, const Inputs& inputs)
{
    FocusCardFace face;
    face.header = FocusCardText::today(state.sessionsToday(inputs.now, calendar), state.secondsWorked(inputs.now, calendar));
    const std::optional<FocusSession>& session = state.focus;
    const int every = session && session->longBreakEvery ? *session->longBreakEvery : inputs.everySetting;
    face.cycle = FocusCardText::cycleLine(session ? std::optional(session->phase) : std::nullopt, inputs.inCycle, every);
    if (!session) {
        face.status = inputs.inCycle > 0 ? QStringLiteral("Ready for the next session") : QStringLiteral("Work, then a break");
        face.clock = TimerFormat::clock(inputs.workMinutes * 60.0);
        face.rows.append({Control{Act::start, QStringLiteral("Start Focus"), QString(),
                                  inputs.inCycle > 0 ? QStringLiteral("Start the next focus session") : QStringLiteral("Start a focus session")}});
        if (inputs.inCycle > 0)
            face.rows.front().append(Control{Act::startOver, QStringLiteral("Start Over"), QStringLiteral("Starts the count towards a long break over"),
                                             QStringLiteral("Start the focus sessions over")});
        return face;
    }
    const bool paused = session->pausedRemaining.has_value();
    const double remaining = session->remaining(inputs.now);
    const QString noun = session->isBreak() ? QStringLiteral("break") : QStringLiteral("focus session");
    face.status = focusFacePhaseText(session->phase) + (paused ? QStringLiteral(", paused") : QString());
    face.statusTint = tintOf(session->phase);
    face.ringTint = face.statusTint;
    // In the clock's whole seconds, so ring and clock move together.
    face.progress = session->phaseDuration > 0 ? std::clamp(1.0 - std::ceil(remaining) / session->phaseDuration, 0.0, 1.0) : 1.0;
    face.clock = TimerFormat::clock(remaining);
    face.rows.append({Control{Act::pauseOrResume, paused ? QStringLiteral("Resume") : QStringLiteral("Pause"), QString(),
                              (paused ? QStringLiteral("Resume the ") : QStringLiteral("Pause the ")) + noun},
                      Control{Act::stop, QStringLiteral("Stop"), QStringLiteral("Ends focus and starts the count towards a long break over"),
                              QStringLiteral("Stop focus")}});
    const bool canExtend = !session->extended || *session->extended + TimerState::extensionStep <= TimerState::extensionLimit;
    face.rows.append({Control{Act::skip, QStringLiteral("Skip"),
                              session->isBreak() ? QStringLiteral("Ends the break now") : QStringLiteral("Ends this session now without counting it"),
                              session->isBreak() ? QStringLiteral("Skip the break") : QStringLiteral("Skip this focus session")},
                      Control{Act::extend, QStringLiteral("+5 Min"),
                              canExtend ? QStringLiteral("Adds five minutes") : QStringLiteral("An hour has already been added"),
                              QStringLiteral("Add 5 minutes to this ") + noun, canExtend}});
    return face;
}

} // namespace Features::Timers
