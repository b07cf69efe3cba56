#include "Features/Input/Mouse/ButtonShortcutRule.h"

#include "Features/Input/EventTime.h"
#include "Features/Input/Keys/KeyCodes.h"
#include "Features/Input/Mouse/ScrollWheel.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

InputDecision ButtonShortcutRule::decide(const Core::InputEvent& event)
{
    if (event.kind == InputEventKind::otherDown) {
        const auto trigger = MouseTriggers::ofButton(event.button);
        const auto binding = trigger ? bindings.find(*trigger) : bindings.end();
        if (binding == bindings.end())
            return InputDecision::pass();
        swallowed.insert(event.button);
        return InputDecision::replace({keyPress(binding->second)});
    }
    if (event.kind == InputEventKind::otherUp)
        return swallowed.erase(event.button) ? InputDecision::drop() : InputDecision::pass();
    if (event.kind == InputEventKind::scroll)
        return tilt(event);
    return InputDecision::pass();
}

InputDecision ButtonShortcutRule::tilt(const Core::InputEvent& event)
{
    const Platform::ScrollFields& scroll = event.scroll;
    if (scroll.lineY != 0 || scroll.lineX == 0 || ScrollWheel::isGesture(event))
        return InputDecision::pass();
    const MouseTrigger trigger = scroll.lineX > 0 ? MouseTrigger::wheelLeft : MouseTrigger::wheelRight;
    const auto binding = bindings.find(trigger);
    if (binding == bindings.end())
        return InputDecision::pass();
    const double now = EventTime::milliseconds(event);
    const auto last = lastTilt.find(trigger);
    if (last != lastTilt.end() && EventTime::within(now, last->second, tiltRepeatMilliseconds))
        return InputDecision::drop();
    lastTilt[trigger] = now;
    return InputDecision::replace({keyPress(binding->second)});
}

Core::SyntheticInput ButtonShortcutRule::keyPress(const Core::GlobalShortcut& shortcut)
{
    uint64_t flags = 0;
    if (shortcut.carbonModifiers & Core::GlobalShortcut::cmdKey)
        flags |= ModifierFlags::command;
    if (shortcut.carbonModifiers & Core::GlobalShortcut::shiftKey)
        flags |= ModifierFlags::shift;
    if (shortcut.carbonModifiers & Core::GlobalShortcut::optionKey)
        flags |= ModifierFlags::option;
    if (shortcut.carbonModifiers & Core::GlobalShortcut::controlKey)
        flags |= ModifierFlags::control;
    return Core::SyntheticInput::keyPress(uint16_t(shortcut.keyCode), flags);
}

} // namespace Features::Input
