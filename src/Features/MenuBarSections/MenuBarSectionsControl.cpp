#include "Features/MenuBarSections/MenuBarSectionsControl.h"

#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Features/MenuBarSections/MenuBarSectionsSettings.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::MenuBarSections {

Shell::Control MenuBarSectionsControl::make(Core::SettingsRules& rules, std::function<void()> reconcile)
{
    std::optional<QString> requirement;
    if (const QString reason = MenuBarSectionsService::unavailableReason(); !reason.isEmpty())
        requirement = reason;
    return Shell::ControlSwitches::settings(
        {QStringLiteral("menuBarSections"), QStringLiteral("Hide tray icons"),
         QStringLiteral("A divider in the tray; icons dragged behind it stay hidden until the arrow is clicked."),
         QStringLiteral("menubar.rectangle")},
        {rules, MenuBarSectionsSettings::enabled, [reconcile = std::move(reconcile)](bool) { reconcile(); },
         requirement});
}

} // namespace Features::MenuBarSections
