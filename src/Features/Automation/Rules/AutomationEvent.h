#pragma once

#include "Features/Automation/Rules/AutomationCaseVariant.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Automation {

// The cases of an event.
struct AutomationEventCases {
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
    using Initial = Wake;
};

// What an event source saw.
struct AutomationEvent : AutomationCaseVariant<AutomationEventCases> {
    using AutomationCaseVariant::AutomationCaseVariant;
};

} // namespace Features::Automation
