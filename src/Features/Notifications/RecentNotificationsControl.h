#pragma once

#include "Shell/Controls/Control.h"

#include <functional>

namespace Core {
class SettingsRules;
}

namespace Features::Notifications {

// The mirror's switch in the System group of the controls: the launcher's
// reconcile starts or stops the mirror. While it is on but the session bus
// refuses the watch, it says so.
class RecentNotificationsControl {
public:
    static Shell::Control make(Core::SettingsRules& rules, bool watchRefused, std::function<void()> reconcile);
};

} // namespace Features::Notifications
