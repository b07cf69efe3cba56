#include "Features/Windows/WindowsControls.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Windows {

QList<Shell::Control> WindowsControls::make(const Facts& facts)
{
    Core::SettingsRules& rules = facts.defaults.rules();
    Shell::Control fill = Shell::ControlSwitches::shortcut(
        {QStringLiteral("windows.maximise"), QStringLiteral("Fill the screen"),
         QStringLiteral("A shortcut makes the front window fill the screen, without moving it to another desktop."),
         QStringLiteral("arrow.up.left.and.arrow.down.right")},
        {.defaults = facts.defaults,
         .contributions = facts.contributions,
         .registry = facts.registry,
         .key = WindowsSettings::maximiseShortcutKey,
         .owner = WindowService::maximiseOwner,
         .fixPane = Shell::SettingsPane::windows});
    // Without a window manager to ask, no shortcut can move a window.
    if (!facts.windowManagerRuns) {
        fill.requirement = Shell::ControlRequirement::notAvailable();
        fill.fixPane.reset();
    }
    std::optional<QString> quitRequirement;
    if (!facts.windowManagerRuns && rules.read(WindowsSettings::quitOnCloseEnabled))
        quitRequirement = Shell::ControlRequirement::notAvailable();
    Shell::Control quit = Shell::ControlSwitches::settings(
        {QStringLiteral("windows.quitOnClose"), QStringLiteral("Quit apps when their last window closes"),
         QStringLiteral("For the apps chosen in Apps and Task Bar settings, asked to quit through their own Quit. "
                        "Never the file manager or tray apps."),
         QStringLiteral("xmark.app")},
        {.rules = rules,
         .setting = WindowsSettings::quitOnCloseEnabled,
         // Runs after the value is saved, so the service reads the new one.
         .apply = [reconcile = facts.reconcileQuitOnClose](bool) { reconcile(); },
         .requirement = quitRequirement,
         .fixPane = quitRequirement ? std::optional(Shell::SettingsPane::appsAndDock) : std::nullopt});
    return {fill, quit};
}

} // namespace Features::Windows
