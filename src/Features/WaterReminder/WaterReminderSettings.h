#pragma once

#include "Core/Settings/Rules.h"
#include "Features/WaterReminder/WaterPlan.h"

#include <QList>

namespace Features::WaterReminder {

// The water reminder's keys, declared once; nothing of the schedule itself
// is kept.
class WaterReminderSettings {
public:
    static inline const Core::Setting<bool> enabled{QStringLiteral("water.enabled"), false, Core::Rules::switchValue()};
    static inline const Core::Setting<int> intervalMinutes{QStringLiteral("water.intervalMinutes"), 60,
                                                           Core::Rules::withinOrDefault(15, 240)};
    static inline const Core::Setting<int> startMinute{QStringLiteral("water.startMinute"), 540,
                                                       Core::Rules::withinOrDefault(0, 1439)};
    static inline const Core::Setting<int> endMinute{QStringLiteral("water.endMinute"), 1260,
                                                     Core::Rules::withinOrDefault(0, 1439)};
    static inline const Core::Setting<bool> waitsForBreak{QStringLiteral("water.waitsForBreak"), false,
                                                          Core::Rules::switchValue()};

    // The intervals offered, in minutes.
    static constexpr int offeredIntervals[] = {30, 45, 60, 90, 120};
    static constexpr double retrySeconds = 300;

    static QList<Core::SettingDeclaration> declarations();

    // The interval as offered: a stored one not among the choices reads 60.
    static int offeredInterval(const Core::SettingsRules& rules);
    static WaterPlan storedPlan(const Core::SettingsRules& rules);
};

} // namespace Features::WaterReminder
