#include "Features/Automation/Rules/AutomationCondition.h"

#include "Features/Automation/Rules/AutomationTrigger.h"

#include <array>

namespace Features::Automation {

namespace {

constexpr std::array<AutomationKindRow, 6> automationConditionKindRows{
    {{"onBattery"}, {"wifiIs"}, {"appRunning"}, {"timeBetween"}, {"weekdays"}, {"displayConnected"}}};

QString automationConditionClock(int minutes)
{
    // Truncating division, as the stored value may be anything.
    return QString::asprintf("%02d:%02d", (minutes / 60) % 24, minutes % 60);
}

} // namespace

std::span<const AutomationKindRow> AutomationConditionCases::kindRows()
{
    return automationConditionKindRows;
}

AutomationCondition AutomationCondition::initial(Kind kind)
{
    switch (kind) {
    case Kind::onBattery: return OnBattery{true};
    case Kind::wifiIs: return WifiIs{QString(), true};
    case Kind::appRunning: return AppRunning{QString(), QString(), true};
    case Kind::timeBetween: return TimeBetween{540, 1020};
    case Kind::weekdays: return Weekdays{{2, 3, 4, 5, 6}};
    case Kind::displayConnected: return DisplayConnected{QString(), true};
    }
    return OnBattery{};
}

QString AutomationCondition::summary() const
{
    return std::visit(
        [](const auto& c) -> QString {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, OnBattery>)
                return c.onBattery ? QStringLiteral("on battery") : QStringLiteral("plugged in");
            else if constexpr (std::is_same_v<Case, WifiIs>)
                return (c.matches ? QStringLiteral("on the ") : QStringLiteral("not on the ")) + c.network
                       + QStringLiteral(" network");
            else if constexpr (std::is_same_v<Case, AppRunning>)
                return c.name + (c.running ? QStringLiteral(" is running") : QStringLiteral(" is not running"));
            else if constexpr (std::is_same_v<Case, TimeBetween>)
                return QStringLiteral("between ") + automationConditionClock(c.start) + QStringLiteral(" and ")
                       + automationConditionClock(c.end);
            else if constexpr (std::is_same_v<Case, Weekdays>)
                return AutomationTrigger::daysPhrase(c.days).trimmed();
            else
                return (c.name.isEmpty() ? QStringLiteral("an external display") : c.name)
                       + (c.connected ? QStringLiteral(" is connected") : QStringLiteral(" is not connected"));
        },
        value);
}

} // namespace Features::Automation
