#include "Features/WaterReminder/WaterReminderSettings.h"

#include <algorithm>
#include <iterator>

namespace Features::WaterReminder {

QList<Core::SettingDeclaration> WaterReminderSettings::declarations()
{
    return {enabled.declaration(), intervalMinutes.declaration(), startMinute.declaration(), endMinute.declaration(),
            waitsForBreak.declaration()};
}

int WaterReminderSettings::offeredInterval(const Core::SettingsRules& rules)
{
    const int minutes = rules.read(intervalMinutes);
    const bool offered = std::find(std::begin(offeredIntervals), std::end(offeredIntervals), minutes) != std::end(offeredIntervals);
    return offered ? minutes : 60;
}

WaterPlan WaterReminderSettings::storedPlan(const Core::SettingsRules& rules)
{
    return {double(offeredInterval(rules)) * 60.0, {rules.read(startMinute), rules.read(endMinute)}, retrySeconds};
}

} // namespace Features::WaterReminder
