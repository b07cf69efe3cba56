#pragma once

#include "Core/Readings/Sensors/SensorReading.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Features::SystemMonitor {

// Texts the System page's cards pick from the sensors.
class MonitorText {
public:
    // Of the readings whose id is one of `ids`, in the readings' order: the
    // hottest, the earlier on a tie; the first of them when none has a value;
    // nothing when none matches.
    static std::optional<Core::SensorReading> hottest(const QStringList& ids, const QList<Core::SensorReading>& readings);
    // The hottest as a card's badge: its value in its unit, "—" without a
    // value, nothing without a match.
    static std::optional<QString> temperatureBadge(const QStringList& ids, const QList<Core::SensorReading>& readings);
};

} // namespace Features::SystemMonitor
