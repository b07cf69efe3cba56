#include "Features/Input/Keys/SuperKeyMachine.h"

#include "Features/Input/Keys/KeyCodes.h"

namespace Features::Input {

using Core::InputDecision;
using Core::InputEventKind;

SuperKeyMachine::Outcome SuperKeyMachine::decide(const Core::InputEvent& event)
{
    const bool ownKey = event.keyCode == SuperKeySources::keyCode(source);
    if (ownKey && source != SuperKeySource::capsLock)
        return ownModifierChange(event);
    if (ownKey)
        return capsLockKey(event);
    if (!isHeld)
        return {};
    if (event.kind != InputEventKind::keyDown && event.kind != InputEventKind::keyUp
        && event.kind != InputEventKind::flagsChanged)
        return {};
    if (event.kind == InputEventKind::keyDown)
        usedWithAnotherKey = true;
    const uint64_t flags = event.flags | SuperKeyModifierSets::mask(modifiers);
    if (flags == event.flags)
        return {};
    Core::InputEvent changed = event;
    changed.flags = flags;
    return {InputDecision::modify(changed), false};
}

// A modifier source reaches the system as itself; its tap is followed by a
// separate Escape.
SuperKeyMachine::Outcome SuperKeyMachine::ownModifierChange(const Core::InputEvent& event)
{
    if (event.kind != InputEventKind::flagsChanged)
        return {};
    const bool down = event.flags & *SuperKeySources::deviceBit(source);
    if (down) {
        if (!isHeld) {
            isHeld = true;
            usedWithAnotherKey = false;
        }
        return {};
    }
    if (!isHeld)
        return {};
    isHeld = false;
    return {InputDecision::pass(), tapSendsEscape && !usedWithAnotherKey};
}

// Caps Lock, seen as F18, never reaches an application; its tap becomes
// Escape in place of its release.
SuperKeyMachine::Outcome SuperKeyMachine::capsLockKey(const Core::InputEvent& event)
{
    if (event.kind == InputEventKind::keyDown) {
        if (!event.isAutorepeat && !isHeld) {
            isHeld = true;
            usedWithAnotherKey = false;
        }
        return {InputDecision::drop(), false};
    }
    if (event.kind == InputEventKind::keyUp) {
        if (!isHeld)
            return {InputDecision::drop(), false};
        isHeld = false;
        if (usedWithAnotherKey || !tapSendsEscape)
            return {InputDecision::drop(), false};
        return {InputDecision::replace({Core::SyntheticInput::keyPress(KeyCodes::escape, 0)}), false};
    }
    return {};
}

} // namespace Features::Input
