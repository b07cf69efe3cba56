#pragma once

#include "Core/InputTap/InputDecision.h"
#include "Core/InputTap/InputEventKindSet.h"
#include "Platform/Input/Tap/InputTapLocation.h"

#include <QSet>
#include <QString>

#include <set>

namespace Features::Input {

// The side buttons go back and forward (Alt+Left, Alt+Right), except in the
// apps left out.
struct SideButtonRule {
    static QString id() { return QStringLiteral("mouse.sideButtons"); }
    static constexpr Platform::InputTapLocation location = Platform::InputTapLocation::session;
    static constexpr int order = 20;

    Core::InputEventKindSet kinds{Core::InputEventKind::otherDown, Core::InputEventKind::otherUp};
    QSet<QString> excludedDesktopIDs;
    std::set<int64_t> swallowed;

    Core::InputDecision decide(const Core::InputEvent& event);
};

} // namespace Features::Input
