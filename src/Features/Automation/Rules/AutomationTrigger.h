#pragma once

#include "Features/Automation/Rules/AutomationKindedVariant.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <variant>

namespace Features::Automation {

// The cases of a trigger, in the order of their kinds.
struct AutomationTriggerCases {
    struct AppLaunched {
        QString desktopID;
        QString name;
        bool operator==(const AppLaunched&) const = default;
    };
    struct AppQuit {
        QString desktopID;
        QString name;
        bool operator==(const AppQuit&) const = default;
    };
    struct WifiJoined {
        QString network;
        bool operator==(const WifiJoined&) const = default;
    };
    struct WifiLeft {
        QString network;
        bool operator==(const WifiLeft&) const = default;
    };
    struct BatteryBelow {
        int percent = 0;
        bool operator==(const BatteryBelow&) const = default;
    };
    struct PowerConnected {
        bool operator==(const PowerConnected&) const = default;
    };
    struct PowerDisconnected {
        bool operator==(const PowerDisconnected&) const = default;
    };
    struct DisplayConnected {
        QString name;
        bool operator==(const DisplayConnected&) const = default;
    };
    struct DisplayDisconnected {
        QString name;
        bool operator==(const DisplayDisconnected&) const = default;
    };
    struct PortOpened {
        std::optional<int> port;
        bool operator==(const PortOpened&) const = default;
    };
    struct Time {
        int hour = 0;
        int minute = 0;
        QList<int> weekdays;
        bool operator==(const Time&) const = default;
    };
    struct Wake {
        bool operator==(const Wake&) const = default;
    };
    struct Manual {
        bool operator==(const Manual&) const = default;
    };
    struct Keyword {
        QString word;
        bool operator==(const Keyword&) const = default;
    };

    using Value = std::variant<AppLaunched, AppQuit, WifiJoined, WifiLeft, BatteryBelow, PowerConnected,
                               PowerDisconnected, DisplayConnected, DisplayDisconnected, PortOpened, Time, Wake,
                               Manual, Keyword>;
    enum class Kind {
        appLaunched, appQuit, wifiJoined, wifiLeft, batteryBelow, powerConnected, powerDisconnected,
        displayConnected, displayDisconnected, portOpened, time, wake, manual, keyword
    };
    using Initial = Manual;
    static std::span<const AutomationKindRow> kindRows();
};

// What starts a rule: one of fourteen cases, each with its own payload.
struct AutomationTrigger : AutomationKindedVariant<AutomationTriggerCases> {
    using AutomationKindedVariant::AutomationKindedVariant;

    static AutomationTrigger initial(Kind kind);

    QString summary() const;
    // " every day", " on weekdays", " at weekends" or " on Mon, Wed".
    static QString daysPhrase(const QList<int>& weekdays);
    // The days a list of weekday numbers means: the distinct ones in 1..7,
    // ascending; all seven when none is left. One reading for planning,
    // firing and describing, so a rule never plans a time it will not fire.
    static QList<int> effectiveWeekdays(const QList<int>& weekdays);
};

} // namespace Features::Automation
