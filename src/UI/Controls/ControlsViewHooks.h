#pragma once

#include "Shell/Settings/SettingsPane.h"

#include <QString>

#include <functional>

class QWidget;

namespace UI {

// What a Controls view reaches outside itself: the settings window at the
// pane that fixes a switch, that pane's stored name, and the card shown
// above the groups (none until a feature brings one).
struct ControlsViewHooks {
    std::function<void(Shell::SettingsPane)> showSettings = {};
    std::function<QString(Shell::SettingsPane)> paneName = {};
    std::function<QWidget*()> leadingCard = {};
};

} // namespace UI
