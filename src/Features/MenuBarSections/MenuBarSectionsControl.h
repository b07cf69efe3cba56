#pragma once

#include "Shell/Controls/Control.h"

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::MenuBarSections {

// Hiding tray icons in the System group of the controls: the launcher's
// reconcile starts or stops it, and it says why this desktop cannot.
class MenuBarSectionsControl {
public:
    static Shell::Control make(Core::SettingsRules& rules, std::function<void()> reconcile);
};

} // namespace Features::MenuBarSections
