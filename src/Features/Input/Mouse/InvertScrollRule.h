#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Features/Input/Mouse/ScrollWheel.h"
#include "Platform/Input/Tap/InputTapLocation.h"

namespace Features::Input {

// The wheel scrolls the other way; the touchpad keeps its own direction.
struct InvertScrollRule {
    static QString id() { return QStringLiteral("mouse.invertScroll"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::session;
    static constexpr int order = 100;

    Core::InputEventKindSet kinds{Core::InputEventKind::scroll};

    Core::InputDecision decide(const Core::InputEvent& event) const
    {
        if (ScrollWheel::isGesture(event))
            return Core::InputDecision::pass();
        return Core::InputDecision::modify(ScrollWheel::inverted(event));
    }
};

} // namespace Features::Input
