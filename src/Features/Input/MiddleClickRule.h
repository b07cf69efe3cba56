#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Features/Input/FingerState.h"
#include "Platform/Input/InputTapLocation.h"

#include <optional>

namespace Features::Input {

// A left click made with exactly three fingers on the touchpad becomes a
// middle click; a press held longer than `giveUpAfterMilliseconds` is
// forgotten.
struct MiddleClickRule {
    static QString id() { return QStringLiteral("mouse.middleClick"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::session;
    static constexpr int order = 30;

    Core::InputEventKindSet kinds{Core::InputEventKind::leftDown, Core::InputEventKind::leftDragged,
                                  Core::InputEventKind::leftUp};
    FingerSource fingers;
    double giveUpAfterMilliseconds = 10000;
    std::optional<double> pressedAt;

    Core::InputDecision decide(const Core::InputEvent& event);
};

} // namespace Features::Input
