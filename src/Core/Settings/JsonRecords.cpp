#include "Core/Settings/JsonRecords.h"

#include <cmath>

namespace Core {

namespace JsonRecords {

std::optional<qint64> wholeNumber(const QJsonValue& value, qint64 minimum, qint64 maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    // Whole numbers that fit 64 bits arrive exactly; others are doubles.
    const double number = value.toDouble();
    if (number != std::trunc(number) || number < -9223372036854775808.0 || number >= 9223372036854775808.0)
        return std::nullopt;
    const qint64 whole = value.toInteger(qint64(number));
    if (whole < minimum || whole > maximum)
        return std::nullopt;
    return whole;
}

} // namespace JsonRecords

} // namespace Core
