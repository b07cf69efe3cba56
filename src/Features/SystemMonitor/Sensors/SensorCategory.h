#pragma once

#include <QString>

namespace Features::SystemMonitor {

enum class SensorCategory { temperature, power, voltage };

class SensorCategories {
public:
    static QString rawValue(SensorCategory category);
};

} // namespace Features::SystemMonitor
