#pragma once

#include <QString>

namespace Core {

enum class SensorCategory { temperature, power, voltage };

class SensorCategories {
public:
    static QString rawValue(SensorCategory category);
};

} // namespace Core
