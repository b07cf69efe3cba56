#pragma once

#include "Core/Sensors/SensorCategory.h"
#include "Core/Sensors/SensorUnit.h"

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
