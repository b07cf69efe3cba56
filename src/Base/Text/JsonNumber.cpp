#include "Base/Text/JsonNumber.h"

#include <cmath>

namespace Base {

std::optional<int64_t> JsonNumber::whole(const QJsonValue& value, int64_t minimum, int64_t maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    constexpr double exactLimit = 9007199254740992.0; // 2^53
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > exactLimit)
        return std::nullopt;
    const auto whole = int64_t(number);
    if (whole < minimum || whole > maximum)
        return std::nullopt;
    return whole;
}

} // namespace Base
