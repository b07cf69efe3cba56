#include "Features/Automation/AutomationSettings.h"

#include "Core/Settings/SettingsRules.h"

namespace Features::Automation {

AutomationSettings::AutomationSettings(Core::SettingsRules& rules)
    : m_rules(rules)
{
}

QList<Core::SettingDeclaration> AutomationSettings::declarations()
{
    return {Declared::enabled.declaration()};
}

bool AutomationSettings::isEnabled() const
{
    return m_rules.read(Declared::enabled);
}

void AutomationSettings::setEnabled(bool on)
{
    m_rules.write(Declared::enabled, on);
}

} // namespace Features::Automation
