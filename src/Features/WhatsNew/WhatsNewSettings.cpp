#include "Features/WhatsNew/WhatsNewSettings.h"

#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/UserDefaults.h"

namespace Features::WhatsNew {

std::optional<qint64> WhatsNewSettings::lastSeenBuild(const Core::SettingsRules& rules)
{
    return rules.wholeNumber(lastSeenBuildKey);
}

void WhatsNewSettings::setLastSeenBuild(Core::SettingsRules& rules, qint64 build)
{
    rules.store().setObject(lastSeenBuildKey, Platform::SettingsValue(build));
}

} // namespace Features::WhatsNew
