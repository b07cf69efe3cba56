#include "Features/Input/MiddleClickRule.h"

#include "Features/Input/EventTime.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

namespace {

InputDecision asMiddle(Core::InputEvent changed, InputEventKind kind)
{
    changed.kind = kind;
    changed.button = 2;
    return InputDecision::modify(changed);
}

} // namespace

InputDecision MiddleClickRule::decide(const Core::InputEvent& event)
{
    const double now = EventTime::milliseconds(event);
    if (pressedAt && (now < *pressedAt || now - *pressedAt > giveUpAfterMilliseconds))
        pressedAt.reset();
    switch (event.kind) {
    case InputEventKind::leftDown: {
        const FingerState reading = fingers ? fingers() : FingerState{};
        if (!reading.isKnown || reading.count != 3)
            return InputDecision::pass();
        pressedAt = now;
        return asMiddle(event, InputEventKind::otherDown);
    }
    case InputEventKind::leftDragged:
        return pressedAt ? asMiddle(event, InputEventKind::otherDragged) : InputDecision::pass();
    case InputEventKind::leftUp:
        if (!pressedAt)
            return InputDecision::pass();
        pressedAt.reset();
        return asMiddle(event, InputEventKind::otherUp);
    default:
        return InputDecision::pass();
    }
}

} // namespace Features::Input
