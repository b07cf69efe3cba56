#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace Features::Automation {

// A fact about the computer that decides, when a rule starts, between its
// steps and its otherwise steps.
struct AutomationCondition {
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

    Value value = OnBattery{};

    AutomationCondition() = default;
    template <typename Case>
        requires(!std::is_same_v<std::decay_t<Case>, AutomationCondition>)
    AutomationCondition(Case c) : value(std::move(c)) {}
    bool operator==(const AutomationCondition&) const = default;

    Kind kind() const { return Kind(value.index()); }
    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }

    static const QList<Kind>& allKinds();
    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(const QString& raw);
    static AutomationCondition initial(Kind kind);

    QString summary() const;
};

} // namespace Features::Automation
