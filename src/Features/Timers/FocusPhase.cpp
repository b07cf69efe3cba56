#include "Features/Timers/FocusPhase.h"

namespace Features::Timers {

QStringView focusPhaseName(FocusPhase phase)
{
    switch (phase) {
    case FocusPhase::work:
        return u"work";
    case FocusPhase::rest:
        return u"rest";
    case FocusPhase::longRest:
        return u"longRest";
    }
    return u"work";
}

std::optional<FocusPhase> focusPhaseNamed(QStringView name)
{
    for (FocusPhase phase : {FocusPhase::work, FocusPhase::rest, FocusPhase::longRest}) {
        if (focusPhaseName(phase) == name)
            return phase;
    }
    return std::nullopt;
}

} // namespace Features::Timers
