#pragma once

#include "Core/Readings/Sensors/SensorCategory.h"
#include "Core/Readings/Sensors/SensorUnit.h"

#include <QString>

#include <optional>

namespace Core {

// One sensor family's figure in one poll. `value` is absent when the sensor
// service still lists a reading that has been missing for too long.
struct SensorReading {
    QString id;
    QString name;
    std::optional<double> value;
    SensorUnit unit = SensorUnit::celsius;
    SensorCategory category = SensorCategory::temperature;
    int sourceCount = 0;

    bool operator==(const SensorReading&) const = default;
};

} // namespace Core
