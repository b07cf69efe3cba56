#include "Features/Input/Mouse/MouseConfiguration.h"

#include "Core/Settings/Defaults.h"
#include "Features/Input/InputSettings.h"

namespace Features::Input {

MouseConfiguration MouseConfiguration::read(const Core::Defaults& defaults)
{
    using S = InputSettings;
    const Core::SettingsRules& rules = defaults.rules();
    return {rules.read(S::invertMouseScroll),      rules.read(S::linearScroll),
            rules.read(S::linearScrollLines),      rules.read(S::smoothScroll),
            rules.read(S::mouseAccelerationOff),   rules.read(S::sideButtons),
            rules.read(S::sideButtonsExcludedApps), rules.read(S::threeFingerMiddleClick),
            rules.read(S::buttonShortcutsEnabled), defaults.shortcutMap(S::buttonShortcutsKey),
            rules.read(S::clickFilter),            rules.read(S::clickFilterMilliseconds)};
}

} // namespace Features::Input
