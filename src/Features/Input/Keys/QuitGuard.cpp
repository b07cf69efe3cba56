#include "Features/Input/Keys/QuitGuard.h"

#include "Features/Input/EventTime.h"
#include "Features/Input/Keys/KeyCodes.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

QuitGuard::Outcome QuitGuard::decide(const Core::InputEvent& event)
{
    switch (event.kind) {
    case InputEventKind::flagsChanged:
        if (isHoldingUndone() && !(event.flags & chordModifier)) {
            phase = {};
            return {InputDecision::pass(), QuitGuardSignal::finished(false), std::nullopt};
        }
        return {};
    case InputEventKind::keyUp: {
        if (!swallowedUps.erase(event.keyCode))
            return {};
        if (phase.kind != Phase::Case::holding || phase.keyCode != event.keyCode)
            return {InputDecision::drop(), std::nullopt, std::nullopt};
        const bool cancelled = !phase.done;
        phase = {};
        if (cancelled)
            return {InputDecision::drop(), QuitGuardSignal::finished(false), std::nullopt};
        return {InputDecision::drop(), std::nullopt, std::nullopt};
    }
    case InputEventKind::keyDown:
        return keyDown(event);
    default:
        return {};
    }
}

QuitGuard::Outcome QuitGuard::keyDown(const Core::InputEvent& event)
{
    const int64_t key = event.keyCode;
    if (event.isAutorepeat)
        return {swallowedUps.contains(key) ? InputDecision::drop() : InputDecision::pass(), std::nullopt, std::nullopt};
    if (!isGuarded(event))
        return {};
    if (mode == QuitProtectionMode::twice) {
        const double now = EventTime::milliseconds(event);
        if (phase.kind == Phase::Case::armed && phase.keyCode == key && now >= phase.at
            && now - phase.at <= twiceWindowMilliseconds) {
            phase = {};
            return {InputDecision::pass(), QuitGuardSignal::finished(true), std::nullopt};
        }
        phase = {Phase::Case::armed, key, 0, false, now};
        swallowedUps.insert(key);
        return {InputDecision::drop(), QuitGuardSignal::pressAgain(key, event.frontmostDesktopID), std::nullopt};
    }
    ++token;
    phase = {Phase::Case::holding, key, token, false, 0};
    swallowedUps.insert(key);
    return {InputDecision::drop(), QuitGuardSignal::holding(key, event.frontmostDesktopID, holdSeconds), token};
}

bool QuitGuard::isGuarded(const Core::InputEvent& event) const
{
    if (event.keyCode != KeyCodes::q && !(guardsClose && event.keyCode == KeyCodes::w))
        return false;
    if ((event.flags & KeyCodes::chordMask) != chordModifier)
        return false;
    if (!event.frontmostDesktopID)
        return false;
    if (ownDesktopID && *event.frontmostDesktopID == *ownDesktopID)
        return false;
    return apps.contains(*event.frontmostDesktopID) == onlyListed;
}

bool QuitGuard::holdElapsed(int holdToken)
{
    if (!isHoldingUndone() || phase.token != holdToken)
        return false;
    phase.done = true;
    return true;
}

} // namespace Features::Input
