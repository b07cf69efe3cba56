#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Input/Mouse/MouseTrigger.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <map>
#include <set>

namespace Features::Input {

// Turns the middle and side buttons and the wheel's tilt into the key
// combinations the person bound to them. A held tilt gives at most one
// press per `tiltRepeatMilliseconds`.
struct ButtonShortcutRule {
    static QString id() { return QStringLiteral("mouse.buttonShortcuts"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::session;
    static constexpr int order = 10;

    Core::InputEventKindSet kinds{Core::InputEventKind::otherDown, Core::InputEventKind::otherUp,
                                  Core::InputEventKind::scroll};
    std::map<MouseTrigger, Core::GlobalShortcut> bindings;
    double tiltRepeatMilliseconds = 300;
    std::set<int64_t> swallowed;
    std::map<MouseTrigger, double> lastTilt;

    Core::InputDecision decide(const Core::InputEvent& event);

    // The key press a stored shortcut stands for.
    static Core::SyntheticInput keyPress(const Core::GlobalShortcut& shortcut);

private:
    Core::InputDecision tilt(const Core::InputEvent& event);
};

} // namespace Features::Input
