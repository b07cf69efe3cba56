#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Automation {

// What starts a rule: one of fourteen cases, each with its own payload.
struct AutomationTrigger {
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

    // The order of the cases is the order of the kinds.
    using Value = std::variant<AppLaunched, AppQuit, WifiJoined, WifiLeft, BatteryBelow, PowerConnected,
                               PowerDisconnected, DisplayConnected, DisplayDisconnected, PortOpened, Time, Wake,
                               Manual, Keyword>;

    enum class Kind {
        appLaunched, appQuit, wifiJoined, wifiLeft, batteryBelow, powerConnected, powerDisconnected,
        displayConnected, displayDisconnected, portOpened, time, wake, manual, keyword
    };

    Value value = Manual{};

    AutomationTrigger() = default;
    template <typename Case>
        requires(!std::is_same_v<std::decay_t<Case>, AutomationTrigger>)
    AutomationTrigger(Case c) : value(std::move(c)) {}
    bool operator==(const AutomationTrigger&) const = default;

    Kind kind() const { return Kind(value.index()); }
    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }

    static const QList<Kind>& allKinds();
    static QString rawValue(Kind kind);
    // Exact, capitals included.
    static std::optional<Kind> kindFromRawValue(const QString& raw);
    static QString title(Kind kind);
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
