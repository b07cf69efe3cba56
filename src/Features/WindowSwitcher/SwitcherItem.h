#pragma once

#include "Features/WindowSwitcher/SwitcherApp.h"
#include "Features/WindowSwitcher/SwitcherWindow.h"

#include <optional>

namespace Features::WindowSwitcher {

// One entry of the switcher: a window, or an application shown without one.
struct SwitcherItem {
    SwitcherApp app;
    std::optional<SwitcherWindow> window;

    // The window's item id, else the decimal pid.
    QString id() const { return window ? window->itemID() : QString::number(app.pid); }
    // The name, the title where it adds something, "minimised", "hidden".
    QString accessibilityLabel() const;
    // Dimmed in the list: a minimised window or a hidden app.
    bool isDimmed() const { return (window && window->isMinimized) || app.isHidden; }

    bool operator==(const SwitcherItem&) const = default;
};

} // namespace Features::WindowSwitcher
