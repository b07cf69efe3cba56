#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Automation {

// What an event source saw.
struct AutomationEvent {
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
    // Absent: no network.
    struct WifiChanged {
        std::optional<QString> from;
        std::optional<QString> to;
        bool operator==(const WifiChanged&) const = default;
    };
    struct Battery {
        int percent = 0;
        bool onBattery = false;
        bool operator==(const Battery&) const = default;
    };
    struct DisplaysChanged {
        QList<QString> added;
        QList<QString> removed;
        bool operator==(const DisplaysChanged&) const = default;
    };
    struct PortOpened {
        int port = 0;
        QString process;
        bool operator==(const PortOpened&) const = default;
    };
    // The planned minute of a time rule.
    struct Clock {
        QDateTime date;
        bool operator==(const Clock&) const = default;
    };
    struct PowerConnected {
        bool operator==(const PowerConnected&) const = default;
    };
    struct PowerDisconnected {
        bool operator==(const PowerDisconnected&) const = default;
    };
    struct Wake {
        bool operator==(const Wake&) const = default;
    };

    using Value = std::variant<AppLaunched, AppQuit, WifiChanged, Battery, DisplaysChanged, PortOpened, Clock,
                               PowerConnected, PowerDisconnected, Wake>;
    Value value = Wake{};

    AutomationEvent() = default;
    template <typename Case>
        requires(!std::is_same_v<std::decay_t<Case>, AutomationEvent>)
    AutomationEvent(Case c) : value(std::move(c)) {}
    bool operator==(const AutomationEvent&) const = default;

    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }
};

} // namespace Features::Automation
