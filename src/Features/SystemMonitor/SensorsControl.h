#pragma once

#include "Shell/Controls/Control.h"

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Shell {
class PanelSectionAvailability;
}

namespace Features::SystemMonitor {

// The sensors' switch in the System group of the controls: the launcher's
// reconcile starts or stops the sensor service; its readings show in the
// System section, which it asks for.
class SensorsControl {
public:
    static Shell::Control make(Core::SettingsRules& rules, const Shell::PanelSectionAvailability& availability,
                               std::function<void()> reconcile);
};

} // namespace Features::SystemMonitor
