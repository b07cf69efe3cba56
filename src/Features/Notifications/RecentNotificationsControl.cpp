#include "Features/Notifications/RecentNotificationsControl.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Notifications/NotificationsSettings.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Notifications {

Shell::Control RecentNotificationsControl::make(Core::SettingsRules& rules, bool watchRefused,
                                                std::function<void()> reconcile)
{
    std::optional<QString> requirement;
    if (watchRefused && rules.read(NotificationsSettings::mirrorEnabled))
        requirement = QStringLiteral("The session's message bus does not allow watching");
    return Shell::ControlSwitches::settings(
        {QStringLiteral("recentNotifications"), QStringLiteral("Keep recent notifications"),
         QStringLiteral("Reads each notification as it is sent and keeps the last few in memory, so one that "
                        "vanished can be read again."),
         QStringLiteral("bell.badge"), false},
        {rules, NotificationsSettings::mirrorEnabled, [reconcile = std::move(reconcile)](bool) { reconcile(); },
         requirement});
}

} // namespace Features::Notifications
