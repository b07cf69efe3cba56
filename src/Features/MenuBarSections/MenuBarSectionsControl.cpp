#include "Features/MenuBarSections/MenuBarSectionsControl.h"

#include "Base/Text/PlatformWording.h"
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
        {QStringLiteral("menuBarSections"), Base::PlatformWording::text(QStringLiteral("Hide menu bar icons")),
         Base::PlatformWording::text(QStringLiteral(
             "A divider in the menu bar; icons dragged behind it stay hidden until the arrow is clicked.")),
         QStringLiteral("menubar.rectangle")},
        {rules, MenuBarSectionsSettings::enabled, [reconcile = std::move(reconcile)](bool) { reconcile(); },
         requirement});
}

} // namespace Features::MenuBarSections
