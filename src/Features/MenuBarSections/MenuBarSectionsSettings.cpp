#include "Features/MenuBarSections/MenuBarSectionsSettings.h"

#include "Features/MenuBarSections/MenuBarSectionsState.h"
#include "Platform/Settings/UserDefaults.h"

#include <limits>

namespace Features::MenuBarSections {

Core::SettingRule<std::optional<double>> MenuBarSectionsSettings::autoHideDelayRule()
{
    return {[](const Core::SettingsRules& rules, const QString& key, const std::optional<double>& fallback) {
                const auto stored = rules.object(key);
                if (!stored)
                    return fallback;
                return MenuBarSectionsState::autoHideDelay(
                    stored->toReal().value_or(std::numeric_limits<double>::quiet_NaN()));
            },
            // Never is kept as 0, which reads back as never.
            [](Core::SettingsRules& rules, const QString& key, const std::optional<double>& seconds) {
                rules.store().setObject(key, Platform::SettingsValue(seconds.value_or(0.0)));
            }};
}

QList<Core::SettingDeclaration> MenuBarSectionsSettings::declarations()
{
    return {enabled.declaration(), autoHideDelay.declaration()};
}

} // namespace Features::MenuBarSections
