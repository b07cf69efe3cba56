#pragma once

#include "Core/Readings/Sensors/FanReading.h"
#include "Core/Readings/Sensors/SensorReading.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace Core {

// What the controller's keys mean: which of them are worth reading, how a
// map of their values becomes one reading per sensor family, and how the
// fan keys become fans. Pure and stateless; any thread.
class SensorCatalogue {
public:
    using Values = QHash<QString, double>;

    struct Family {
        QString id;
        QString name;
        SensorCategory category;
        SensorUnit unit;
        double lowest;  // a value outside lowest...highest is discarded
        double highest;
        bool (*matches)(const QString& key);
    };

    static constexpr int mostFans = 8;

    static const QList<Family>& temperatureFamilies();
    static const QList<Family>& powerFamilies();
    static const QList<Family>& voltageFamilies();
    // The three tables in that order: the order of readings everywhere.
    static const QList<Family>& allFamilies();

    // The keys some family accepts, without repeats, in plain string order.
    static QStringList keysToRead(const QStringList& keys);
    static QList<SensorReading> readings(const Values& values);
    static std::optional<SensorReading> reading(const Family& family, const Values& values);
    static QList<FanReading> fans(int count, const Values& values);
    // "F" + index + suffix, as the controller names fan keys.
    static QString fanKey(int index, const char* suffix);
};

} // namespace Core
