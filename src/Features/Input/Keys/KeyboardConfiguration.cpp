#include "Features/Input/Keys/KeyboardConfiguration.h"

#include "Features/Input/InputSettings.h"

namespace Features::Input {

KeyboardConfiguration KeyboardConfiguration::read(const Core::SettingsRules& rules, bool trusted)
{
    using S = InputSettings;
    return {rules.read(S::keyDebounce),          rules.read(S::keyDebounceMilliseconds),
            rules.read(S::keyDebounceKeys),      rules.read(S::superKey),
            rules.read(S::superKeySource),       rules.read(S::superKeyModifiers),
            rules.read(S::superKeyTapSendsEscape), rules.read(S::quitProtection),
            rules.read(S::quitProtectionMode),   rules.read(S::quitProtectionHoldSeconds),
            rules.read(S::quitProtectionGuardsClose), rules.read(S::quitProtectionOnlyListed),
            rules.read(S::quitProtectionApps),   rules.read(S::fileManagerCutPaste),
            rules.read(S::taskBarClicks),        rules.read(S::taskBarClickAction),
            rules.read(S::maximiseButtonFills),  rules.read(S::maximiseButtonExcludedApps),
            trusted};
}

} // namespace Features::Input
