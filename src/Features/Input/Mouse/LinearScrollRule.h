#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Features/Input/Mouse/ScrollWheel.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <algorithm>

namespace Features::Input {

// Every notch scrolls the same number of lines, however fast the wheel turns.
struct LinearScrollRule {
    static QString id() { return QStringLiteral("mouse.linearScroll"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::session;
    static constexpr int order = 110;

    Core::InputEventKindSet kinds{Core::InputEventKind::scroll};
    int lines = 3;

    Core::InputDecision decide(const Core::InputEvent& event) const
    {
        if (ScrollWheel::isGesture(event))
            return Core::InputDecision::pass();
        const Core::InputEvent changed = ScrollWheel::linear(event, std::max(lines, 1));
        return changed == event ? Core::InputDecision::pass() : Core::InputDecision::modify(changed);
    }
};

} // namespace Features::Input
