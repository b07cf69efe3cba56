#pragma once

#include "Features/Automation/Rules/AutomationKindedVariant.h"

#include <QList>
#include <QString>

#include <optional>
#include <span>
#include <variant>

namespace Features::Automation {

// The cases of a condition, in the order of their kinds.
struct AutomationConditionCases {
    struct OnBattery {
        bool onBattery = true;
        bool operator==(const OnBattery&) const = default;
    };
    struct WifiIs {
        QString network;
        bool matches = true;
        bool operator==(const WifiIs&) const = default;
    };
    struct AppRunning {
        QString desktopID;
        QString name;
        bool running = true;
        bool operator==(const AppRunning&) const = default;
    };
    // Minutes since midnight; the end is excluded and the window may wrap.
    struct TimeBetween {
        int start = 0;
        int end = 0;
        bool operator==(const TimeBetween&) const = default;
    };
    struct Weekdays {
        QList<int> days;
        bool operator==(const Weekdays&) const = default;
    };
    struct DisplayConnected {
        QString name;
        bool connected = true;
        bool operator==(const DisplayConnected&) const = default;
    };

    using Value = std::variant<OnBattery, WifiIs, AppRunning, TimeBetween, Weekdays, DisplayConnected>;
    enum class Kind { onBattery, wifiIs, appRunning, timeBetween, weekdays, displayConnected };
    using Initial = OnBattery;
    static std::span<const AutomationKindRow> kindRows();
};

// A fact about the computer that decides, when a rule starts, between its
// steps and its otherwise steps.
struct AutomationCondition : AutomationKindedVariant<AutomationConditionCases> {
    using AutomationKindedVariant::AutomationKindedVariant;

    static AutomationCondition initial(Kind kind);

    QString summary() const;
};

} // namespace Features::Automation
