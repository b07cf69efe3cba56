#include "Features/Automation/Rules/AutomationTrigger.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace Features::Automation {

namespace {

constexpr std::array<AutomationKindRow, 14> automationTriggerKindRows{{
    {"appLaunched", "An app opens"},
    {"appQuit", "An app quits"},
    {"wifiJoined", "The computer joins a Wi-Fi network"},
    {"wifiLeft", "The computer leaves a Wi-Fi network"},
    {"batteryBelow", "The battery drops below"},
    {"powerConnected", "Power is connected"},
    {"powerDisconnected", "Power is disconnected"},
    {"displayConnected", "A display connects"},
    {"displayDisconnected", "A display disconnects"},
    {"portOpened", "A server starts listening"},
    {"time", "At a time of day"},
    {"wake", "The computer wakes"},
    {"manual", "Only when I run it"},
    {"keyword", "I type a keyword in the palette"},
}};

QString automationTriggerOr(const QString& text, const char* fallback)
{
    return text.isEmpty() ? QString::fromUtf8(fallback) : text;
}

} // namespace

std::span<const AutomationKindRow> AutomationTriggerCases::kindRows()
{
    return automationTriggerKindRows;
}

AutomationTrigger AutomationTrigger::initial(Kind kind)
{
    switch (kind) {
    case Kind::appLaunched: return AppLaunched{};
    case Kind::appQuit: return AppQuit{};
    case Kind::wifiJoined: return WifiJoined{};
    case Kind::wifiLeft: return WifiLeft{};
    case Kind::batteryBelow: return BatteryBelow{20};
    case Kind::powerConnected: return PowerConnected{};
    case Kind::powerDisconnected: return PowerDisconnected{};
    case Kind::displayConnected: return DisplayConnected{};
    case Kind::displayDisconnected: return DisplayDisconnected{};
    case Kind::portOpened: return PortOpened{};
    case Kind::time: return Time{9, 0, {2, 3, 4, 5, 6}};
    case Kind::wake: return Wake{};
    case Kind::manual: return Manual{};
    case Kind::keyword: return Keyword{};
    }
    return Manual{};
}

QList<int> AutomationTrigger::effectiveWeekdays(const QList<int>& weekdays)
{
    QList<int> days;
    for (int day : weekdays)
        if (day >= 1 && day <= 7 && !days.contains(day))
            days.append(day);
    if (days.isEmpty())
        return {1, 2, 3, 4, 5, 6, 7};
    std::sort(days.begin(), days.end());
    return days;
}

QString AutomationTrigger::daysPhrase(const QList<int>& weekdays)
{
    static const std::array<const char*, 7> shortNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const QList<int> days = effectiveWeekdays(weekdays);
    if (days.size() == 7)
        return QStringLiteral(" every day");
    if (days == QList<int>{2, 3, 4, 5, 6})
        return QStringLiteral(" on weekdays");
    if (days == QList<int>{1, 7})
        return QStringLiteral(" at weekends");
    QStringList names;
    for (int day : days)
        names.append(QString::fromLatin1(shortNames.at(size_t(day - 1))));
    return QStringLiteral(" on ") + names.join(QStringLiteral(", "));
}

QString AutomationTrigger::summary() const
{
    return std::visit(
        [](const auto& c) -> QString {
            using Case = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<Case, AppLaunched>)
                return QStringLiteral("When ") + automationTriggerOr(c.name, "an app") + QStringLiteral(" opens");
            else if constexpr (std::is_same_v<Case, AppQuit>)
                return QStringLiteral("When ") + automationTriggerOr(c.name, "an app") + QStringLiteral(" quits");
            else if constexpr (std::is_same_v<Case, WifiJoined>)
                return QStringLiteral("When the computer joins ") + automationTriggerOr(c.network, "a network");
            else if constexpr (std::is_same_v<Case, WifiLeft>)
                return QStringLiteral("When the computer leaves ") + automationTriggerOr(c.network, "a network");
            else if constexpr (std::is_same_v<Case, BatteryBelow>)
                return QStringLiteral("When the battery drops below %1%").arg(c.percent);
            else if constexpr (std::is_same_v<Case, PowerConnected>)
                return QStringLiteral("When power is connected");
            else if constexpr (std::is_same_v<Case, PowerDisconnected>)
                return QStringLiteral("When power is disconnected");
            else if constexpr (std::is_same_v<Case, DisplayConnected>)
                return QStringLiteral("When ") + automationTriggerOr(c.name, "a display") + QStringLiteral(" connects");
            else if constexpr (std::is_same_v<Case, DisplayDisconnected>)
                return QStringLiteral("When ") + automationTriggerOr(c.name, "a display") + QStringLiteral(" disconnects");
            else if constexpr (std::is_same_v<Case, PortOpened>)
                return c.port ? QStringLiteral("When something starts listening on port %1").arg(*c.port)
                              : QStringLiteral("When a server starts listening");
            else if constexpr (std::is_same_v<Case, Time>)
                return QStringLiteral("At ") + QString::asprintf("%02d:%02d", c.hour, c.minute) + daysPhrase(c.weekdays);
            else if constexpr (std::is_same_v<Case, Wake>)
                return QStringLiteral("When the computer wakes");
            else if constexpr (std::is_same_v<Case, Manual>)
                return QStringLiteral("When run by hand");
            else
                return c.word.isEmpty() ? QStringLiteral("When a keyword is typed")
                                        : QStringLiteral("When \u201C") + c.word + QStringLiteral("\u201D is typed in the palette");
        },
        value);
}

} // namespace Features::Automation
