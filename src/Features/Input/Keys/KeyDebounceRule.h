#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <QString>

#include <map>
#include <set>

namespace Features::Input {

// Hides the double strokes of a chattering key: a press that follows the
// same key's release by less than the threshold is dropped with its release.
struct KeyDebounceRule {
    static QString id() { return QStringLiteral("keys.debounce"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::hid;
    static constexpr int order = 1000;

    Core::InputEventKindSet kinds{Core::InputEventKind::keyDown, Core::InputEventKind::keyUp};
    double thresholdMilliseconds = 30;
    // Empty covers every key.
    std::set<int64_t> keys;
    std::map<int64_t, double> lastRelease;
    std::set<int64_t> swallowed;

    Core::InputDecision decide(const Core::InputEvent& event);
};

} // namespace Features::Input
