#pragma once

#include "Features/WindowSwitcher/SwitcherIntent.h"
#include "Features/WindowSwitcher/SwitcherTrigger.h"

#include <QList>

#include <cstdint>
#include <optional>

namespace Features::WindowSwitcher {

// The switcher's key machine: recognises a trigger chord, keeps the switcher
// open while the chord's modifiers stay held, swallows the keys typed
// meanwhile and turns each into an intent. Allocates nothing per event.
class SwitcherKeys {
public:
    enum class EventKind { keyDown, keyUp, flagsChanged };

    struct Event {
        EventKind kind = EventKind::keyDown;
        int64_t keyCode = 0;
        uint64_t flags = 0;
        uint64_t timestamp = 0; // nanoseconds
    };

    struct Step {
        bool drop = false;
        std::optional<SwitcherIntent> intent;
    };

    // Shift, Control, Option and Command: the only flags looked at.
    static constexpr uint64_t modifierMask = 0x1E0000;
    static constexpr uint64_t shift = 0x20000;
    static constexpr uint64_t idleLimit = 30'000'000'000ull;

    explicit SwitcherKeys(QList<SwitcherTrigger> triggers = {});

    Step handle(const Event& event);
    bool isOpen() const { return m_held.has_value(); }
    const QList<SwitcherTrigger>& triggers() const { return m_triggers; }

private:
    Step whileClosed(const Event& event);
    Step whileOpen(const Event& event);
    std::optional<SwitcherTrigger> triggerFor(const Event& event) const;
    void swallow(int64_t keyCode);
    bool takeSwallowed(int64_t keyCode);

    QList<SwitcherTrigger> m_triggers;
    std::optional<uint64_t> m_held;
    uint64_t m_swallowedLow = 0;
    uint64_t m_swallowedHigh = 0;
    uint64_t m_lastEvent = 0;
};

} // namespace Features::WindowSwitcher
