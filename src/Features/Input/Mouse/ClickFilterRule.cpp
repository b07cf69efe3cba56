#include "Features/Input/Mouse/ClickFilterRule.h"

#include "Features/Input/EventTime.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

namespace {

int64_t filteredButton(const Core::InputEvent& event)
{
    switch (event.kind) {
    case InputEventKind::leftDown:
    case InputEventKind::leftUp: return 0;
    case InputEventKind::rightDown:
    case InputEventKind::rightUp: return 1;
    default: return event.button;
    }
}

} // namespace

InputDecision ClickFilterRule::decide(const Core::InputEvent& event)
{
    const int64_t button = filteredButton(event);
    const double now = EventTime::milliseconds(event);
    if (Core::InputEventKinds::isMouseUp(event.kind)) {
        if (swallowed.erase(button))
            return InputDecision::drop();
        lastRelease[button] = now;
        return InputDecision::pass();
    }
    if (!Core::InputEventKinds::isMouseDown(event.kind))
        return InputDecision::pass();
    const auto released = lastRelease.find(button);
    if (released == lastRelease.end() || !EventTime::within(now, released->second, thresholdMilliseconds))
        return InputDecision::pass();
    const FingerState reading = fingers ? fingers() : FingerState{};
    const bool notFromTouchpad = (reading.isKnown && reading.count == 0) || reading.noTouchDevices;
    if (!notFromTouchpad)
        return InputDecision::pass();
    swallowed.insert(button);
    return InputDecision::drop();
}

} // namespace Features::Input
