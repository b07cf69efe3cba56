#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Features/Input/Keys/SuperKeyModifiers.h"
#include "Features/Input/Keys/SuperKeySource.h"

namespace Features::Input {

// While the super key is held, every other key and modifier change carries
// the chord; a lone tap may stand for Escape.
struct SuperKeyMachine {
    struct Outcome {
        Core::InputDecision decision = Core::InputDecision::pass();
        // Post an Escape press shortly after letting this event through.
        bool sendsEscapeLater = false;

        bool operator==(const Outcome&) const = default;
    };

    SuperKeySource source = SuperKeySource::capsLock;
    SuperKeyModifiers modifiers = SuperKeyModifiers::controlOptionCommand;
    bool tapSendsEscape = false;
    bool isHeld = false;
    bool usedWithAnotherKey = false;

    Outcome decide(const Core::InputEvent& event);

    bool operator==(const SuperKeyMachine&) const = default;

private:
    Outcome ownModifierChange(const Core::InputEvent& event);
    Outcome capsLockKey(const Core::InputEvent& event);
};

} // namespace Features::Input
