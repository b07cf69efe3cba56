#include "Features/NotchHub/NotchHubMachine.h"

namespace Features::NotchHub {

using Phase = NotchHubPhase;
using Kind = NotchHubMachine::Event::Kind;

QList<NotchHubMachine::Effect> NotchHubMachine::bump(Phase next)
{
    phase = next;
    ++generation;
    return {};
}

QList<NotchHubMachine::Effect> NotchHubMachine::bump(Phase next, Timer timer, double after)
{
    bump(next);
    return {Effect{timer, after, generation}};
}

QList<NotchHubMachine::Effect> NotchHubMachine::handle(const Event& event)
{
    switch (event.kind) {
    case Kind::pointerEntered:
        pointerInside = true;
        if (phase == Phase::idle || phase == Phase::hud)
            return bump(Phase::hover, Timer::dwell, dwellSeconds);
        if (phase == Phase::expanded)
            return bump(phase); // a pending collapse is voided
        return {};
    case Kind::pointerExited:
        pointerInside = false;
        if (phase == Phase::hover)
            return bump(Phase::idle);
        if (phase == Phase::expanded && !dragInside)
            return bump(phase, Timer::collapse, collapseSeconds);
        return {};
    case Kind::clicked:
        if (phase == Phase::expanded)
            return {};
        return bump(Phase::expanded);
    case Kind::dragEntered:
        dragInside = true;
        return bump(Phase::expanded);
    case Kind::dragExited:
        dragInside = false;
        if (phase == Phase::expanded && !pointerInside)
            return bump(phase, Timer::collapse, collapseSeconds);
        return {};
    case Kind::dropped:
        dragInside = false;
        return bump(phase, Timer::collapse, afterDropSeconds);
    case Kind::levelChanged:
        if (phase == Phase::idle || phase == Phase::hud)
            return bump(Phase::hud, Timer::hud, hudSeconds);
        return {};
    case Kind::reset:
        pointerInside = false;
        dragInside = false;
        return bump(Phase::idle);
    case Kind::timerFired:
        if (event.generation != generation)
            return {};
        if (event.timer == Timer::dwell && phase == Phase::hover && pointerInside)
            return bump(Phase::expanded);
        if (event.timer == Timer::collapse && phase == Phase::expanded && !pointerInside && !dragInside)
            return bump(Phase::idle);
        if (event.timer == Timer::hud && phase == Phase::hud)
            return bump(Phase::idle);
        return {};
    }
    return {};
}

void NotchHubMachine::stop()
{
    phase = Phase::idle;
    pointerInside = false;
    dragInside = false;
    ++generation;
}

} // namespace Features::NotchHub
