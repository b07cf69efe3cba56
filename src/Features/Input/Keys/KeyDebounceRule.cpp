#include "Features/Input/Keys/KeyDebounceRule.h"

#include "Features/Input/EventTime.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

InputDecision KeyDebounceRule::decide(const Core::InputEvent& event)
{
    const int64_t key = event.keyCode;
    if (!keys.empty() && !keys.contains(key))
        return InputDecision::pass();
    const double now = EventTime::milliseconds(event);
    if (event.kind == InputEventKind::keyDown) {
        if (event.isAutorepeat)
            return InputDecision::pass();
        const auto released = lastRelease.find(key);
        if (released != lastRelease.end() && EventTime::within(now, released->second, thresholdMilliseconds)) {
            swallowed.insert(key);
            return InputDecision::drop();
        }
        return InputDecision::pass();
    }
    if (event.kind == InputEventKind::keyUp) {
        // A dropped press's release leaves the last real release in place.
        if (swallowed.erase(key))
            return InputDecision::drop();
        lastRelease[key] = now;
    }
    return InputDecision::pass();
}

} // namespace Features::Input
