#pragma once

#include "Platform/Input/HotKeys/SwitcherKeyGrab.h"

namespace Platform::Fake {

// Chords a test presses by hand; `refused` makes every grab fail.
class FakeSwitcherKeyGrab : public SwitcherKeyGrab {
    Q_OBJECT
public:
    using SwitcherKeyGrab::SwitcherKeyGrab;

    void setReceiver(Receiver receiver) override { m_receiver = std::move(receiver); }
    bool setTriggers(const QList<Trigger>& triggers) override
    {
        ++grabs;
        m_refused = refused && !triggers.isEmpty();
        this->triggers = m_refused ? QList<Trigger>() : triggers;
        if (triggers.isEmpty())
            keyboardTaken = false;
        return !m_refused;
    }
    bool isRefused() const override { return m_refused; }
    void releaseKeyboard() override { keyboardTaken = false; }

    // Delivers one event as the backend would: a trigger's press takes the
    // keyboard; passed events are re-posted once the keyboard is let go.
    Verdict send(const KeyEvent& event)
    {
        if (event.kind == KeyEvent::Kind::keyDown)
            for (const Trigger& trigger : triggers)
                if (trigger.keyCode == event.keyCode)
                    keyboardTaken = true;
        const Verdict verdict = m_receiver ? m_receiver(event) : Verdict{true, false};
        if (!verdict.keepKeyboard)
            keyboardTaken = false;
        if (verdict.pass && !keyboardTaken)
            reposted.append(event);
        return verdict;
    }

    bool refused = false;
    bool keyboardTaken = false;
    int grabs = 0;
    QList<Trigger> triggers;
    QList<KeyEvent> reposted;

private:
    Receiver m_receiver;
    bool m_refused = false;
};

} // namespace Platform::Fake
