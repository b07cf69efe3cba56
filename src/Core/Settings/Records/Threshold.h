#pragma once

#include "Core/Settings/EnumNames.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace Core {

// One alert rule: a limit on one reading, the side of it that is bad, the
// margin before it re-arms, the least time between notifications and, for
// readings that must persist, how long.
struct Threshold {
    enum class Direction { above, below };
    enum class Unit { percent, celsius, level };

    QString id;
    QString title;
    bool isEnabled = false;
    double value = 0;
    Direction direction = Direction::above;
    double hysteresis = 0;
    double cooldown = 0; // seconds
    Unit unit = Unit::percent;
    std::optional<double> duration; // seconds

    bool operator==(const Threshold&) const = default;

    QJsonObject toJson() const;
    // Nothing when a required member is missing or of another kind.
    static std::optional<Threshold> fromJson(const QJsonObject& object);

    // The six built-in thresholds, in their fixed order.
    static const QList<Threshold>& defaults();
    // The built-ins with the person's switch, value and duration laid over
    // them from the first stored entry of the same id; texts and margins
    // always come from the built-in, and unknown ids are dropped.
    static QList<Threshold> laidOverDefaults(const QList<Threshold>& stored);

    // The first of `thresholds` with `id`; none when no threshold has it.
    static const Threshold* find(const QList<Threshold>& thresholds, const QString& id);

    // A reading or limit in `unit`: "20%", "95°C", "Critical"; a level
    // outside the names prints as its number. "—" for a value that is not a
    // finite number a 64-bit integer can hold.
    static QString format(Unit unit, double value);
    // "Below 20%", "Above 90% for 5 minutes", or the level's name alone.
    QString summary() const;
    // "1 minute", "5 minutes": the seconds rounded to whole minutes.
    static QString durationLabel(double seconds);
    // The notification's body for `reading`: "Now 18%, under 20%."
    QString message(double reading) const;
    // The group the settings list the threshold under, and its symbol.
    QString category() const;
    QString symbol() const;
};

template <> struct EnumNames<Threshold::Direction> {
    static constexpr std::array names{"above", "below"};
};
template <> struct EnumNames<Threshold::Unit> {
    static constexpr std::array names{"percent", "celsius", "level"};
};

} // namespace Core
