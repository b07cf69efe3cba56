#include "Features/WindowSwitcher/SwitcherKeys.h"

namespace Features::WindowSwitcher {

namespace {

// Virtual key codes of the keys the open switcher gives a meaning.
constexpr int64_t returnKey = 36;
constexpr int64_t keypadEnter = 76;
constexpr int64_t escapeKey = 53;
constexpr int64_t deleteKey = 51;
constexpr int64_t leftArrow = 123;
constexpr int64_t rightArrow = 124;
constexpr int64_t downArrow = 125;
constexpr int64_t upArrow = 126;

} // namespace

SwitcherKeys::SwitcherKeys(QList<SwitcherTrigger> triggers)
    : m_triggers(std::move(triggers))
{
}

SwitcherKeys::Step SwitcherKeys::handle(const Event& event)
{
    const uint64_t previous = m_lastEvent;
    m_lastEvent = event.timestamp;
    if (m_held && event.timestamp > previous && event.timestamp - previous > idleLimit) {
        m_held.reset();
        Step step = whileClosed(event);
        if (!step.intent)
            step.intent = SwitcherIntent::cancel();
        return step;
    }
    return m_held ? whileOpen(event) : whileClosed(event);
}

std::optional<SwitcherTrigger> SwitcherKeys::triggerFor(const Event& event) const
{
    const uint64_t flags = event.flags & modifierMask;
    for (const SwitcherTrigger& trigger : m_triggers) {
        if (trigger.modifiers == 0 || trigger.keyCode != event.keyCode)
            continue;
        if (flags == trigger.modifiers || flags == (trigger.modifiers | shift))
            return trigger;
    }
    return std::nullopt;
}

SwitcherKeys::Step SwitcherKeys::whileClosed(const Event& event)
{
    if (event.kind == EventKind::keyUp)
        return {takeSwallowed(event.keyCode), std::nullopt};
    if (event.kind != EventKind::keyDown)
        return {};
    const std::optional<SwitcherTrigger> trigger = triggerFor(event);
    if (!trigger)
        return {};
    m_held = trigger->modifiers & ~shift;
    swallow(event.keyCode);
    const bool backwards = !(trigger->modifiers & shift) && (event.flags & shift);
    return {true, SwitcherIntent::open(backwards)};
}

SwitcherKeys::Step SwitcherKeys::whileOpen(const Event& event)
{
    const uint64_t flags = event.flags & modifierMask;
    if (event.kind == EventKind::keyUp)
        return {takeSwallowed(event.keyCode), std::nullopt};
    if ((flags & *m_held) != *m_held) {
        m_held.reset();
        return {false, SwitcherIntent::commit()};
    }
    if (event.kind == EventKind::flagsChanged)
        return {};
    swallow(event.keyCode);
    for (const SwitcherTrigger& trigger : m_triggers)
        if (trigger.keyCode == event.keyCode)
            return {true, SwitcherIntent::step((flags & shift) ? -1 : 1)};
    switch (event.keyCode) {
    case returnKey:
    case keypadEnter:
        m_held.reset();
        return {true, SwitcherIntent::commit()};
    case escapeKey:
        m_held.reset();
        return {true, SwitcherIntent::cancel()};
    case deleteKey:
        return {true, SwitcherIntent::backspace()};
    case leftArrow:
    case upArrow:
        return {true, SwitcherIntent::step(-1)};
    case rightArrow:
    case downArrow:
        return {true, SwitcherIntent::step(1)};
    default:
        break;
    }
    return {true, SwitcherIntent::key(event.keyCode)};
}

void SwitcherKeys::swallow(int64_t keyCode)
{
    if (keyCode >= 0 && keyCode < 64)
        m_swallowedLow |= 1ull << keyCode;
    else if (keyCode >= 64 && keyCode < 128)
        m_swallowedHigh |= 1ull << (keyCode - 64);
}

bool SwitcherKeys::takeSwallowed(int64_t keyCode)
{
    uint64_t* word = keyCode >= 0 && keyCode < 64 ? &m_swallowedLow
                     : keyCode >= 64 && keyCode < 128 ? &m_swallowedHigh
                                                       : nullptr;
    if (!word)
        return false;
    const uint64_t bit = 1ull << (keyCode & 63);
    const bool swallowed = *word & bit;
    *word &= ~bit;
    return swallowed;
}

} // namespace Features::WindowSwitcher
