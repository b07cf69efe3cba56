#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Features/Input/Mouse/FingerState.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <map>
#include <set>

namespace Features::Input {

// Swallows the bounce of a worn mouse button: a press that follows the same
// button's release by less than the threshold, never from the touchpad.
struct ClickFilterRule {
    static QString id() { return QStringLiteral("mouse.clickFilter"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::hid;
    static constexpr int order = 0;

    Core::InputEventKindSet kinds{Core::InputEventKind::leftDown,  Core::InputEventKind::leftUp,
                                  Core::InputEventKind::rightDown, Core::InputEventKind::rightUp,
                                  Core::InputEventKind::otherDown, Core::InputEventKind::otherUp};
    double thresholdMilliseconds = 60;
    FingerSource fingers;
    std::map<int64_t, double> lastRelease;
    std::set<int64_t> swallowed;

    Core::InputDecision decide(const Core::InputEvent& event);
};

} // namespace Features::Input
