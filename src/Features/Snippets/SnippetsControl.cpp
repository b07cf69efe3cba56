#include "Features/Snippets/SnippetsControl.h"

#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Shell/Controls/ControlRequirement.h"
#include "Shell/Controls/ControlSwitches.h"

namespace Features::Snippets {

Shell::Control SnippetsControl::make(Core::SettingsRules& rules, SnippetService& service, bool accessibilityTrusted)
{
    std::optional<QString> requirement;
    if (!accessibilityTrusted)
        requirement = Shell::ControlRequirement::needsAccessibility();
    return Shell::ControlSwitches::settings(
        {QStringLiteral("snippets"), QStringLiteral("Text snippets"),
         QStringLiteral("Type a trigger anywhere and it becomes its text. Everything stays on this computer."),
         QStringLiteral("text.append")},
        {rules, SnippetsSettings::enabled,
         [&service](bool on) {
             if (on)
                 service.start();
             else
                 service.stop();
         },
         requirement});
}

} // namespace Features::Snippets
