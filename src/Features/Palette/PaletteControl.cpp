#include "Features/Palette/PaletteControl.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Palette {

Shell::Control PaletteControl::make(Core::Defaults& defaults, Shortcut shortcut)
{
    Shell::Control control = Shell::ControlSwitches::plain(
        {QStringLiteral("commandPalette"), QStringLiteral("Command palette"),
         QStringLiteral("A shortcut that searches every action Tessary has."), QStringLiteral("magnifyingglass")});
    if (defaults.commandPaletteShortcut() && !shortcut.isRegistered())
        control.requirement = Shell::ControlRequirement::shortcutTaken();
    control.isOn = [&defaults] { return defaults.commandPaletteShortcut().has_value(); };
    control.setOn = [&defaults, registerAgain = std::move(shortcut.registerAgain)](bool on) {
        if (on)
            defaults.store().removeObject(Core::SettingsKeys::paletteShortcut);
        else
            defaults.setCommandPaletteShortcut(std::nullopt);
        registerAgain();
    };
    return control;
}

} // namespace Features::Palette
