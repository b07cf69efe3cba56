#include "Features/LaunchAtLogin/LaunchAtLoginControl.h"

#include "Features/LaunchAtLogin/LaunchAtLoginSwitch.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::LaunchAtLogin {

Shell::Control LaunchAtLoginControl::make(LaunchAtLoginSwitch& loginSwitch)
{
    Shell::Control control = Shell::ControlSwitches::plain(
        {QStringLiteral("launchAtLogin"), QStringLiteral("Start Tessary at login"),
         QStringLiteral("An autostart entry; the desktop's startup settings show it too."), QStringLiteral("power")});
    control.controlsViewOnly = true;
    control.isOn = [on = loginSwitch.isOn()] { return on; };
    control.setOn = [&loginSwitch](bool on) { loginSwitch.set(on); };
    return control;
}

} // namespace Features::LaunchAtLogin
