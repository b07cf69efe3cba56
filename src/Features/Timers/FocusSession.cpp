#include "Features/Timers/FocusSession.h"

#include "Features/Timers/RemainingTime.h"

namespace Features::Timers {

double FocusSession::remaining(double at) const
{
    return remainingTime(endDate, pausedRemaining, at);
}

FocusSession FocusSession::nextPhase(FocusPhase next, double length, double at) const
{
    FocusSession session = *this;
    session.phase = next;
    session.phaseDuration = length;
    session.endDate = at + length;
    session.pausedRemaining.reset();
    session.extended.reset();
    return session;
}

} // namespace Features::Timers
