#pragma once

#include "Shell/Settings/IgnoredApp.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace Features::Input {

// What the keyboard and mouse panes' sections need beyond their models.
struct InputPaneParts {
    // Lets the person pick an installed app; none when cancelled.
    std::function<std::optional<Shell::IgnoredApp>(QWidget* parent)> chooseApp = {};
    // Whether any input change of the application is on, and turning them
    // all off (the way out).
    std::function<bool()> anyInputChangeOn = {};
    std::function<void()> turnOffAllInputChanges = {};
    // Whether a change of this pane that needs the input devices is on.
    std::function<bool()> paneChangeOn = {};
    // Whether this account may take the input devices.
    std::function<bool()> permitted = {};
};

// The sentence under a pane whose changes are on without device access.
QString inputPaneAccessNote();

} // namespace Features::Input
