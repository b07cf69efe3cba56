#include "Core/Readings/Sensors/SensorCategory.h"

namespace Core {

QString SensorCategories::rawValue(SensorCategory category)
{
    switch (category) {
    case SensorCategory::temperature: return QStringLiteral("temperature");
    case SensorCategory::power: return QStringLiteral("power");
    case SensorCategory::voltage: break;
    }
    return QStringLiteral("voltage");
}

} // namespace Core
