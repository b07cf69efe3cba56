#include "Base/Text/FixedDecimals.h"

#include <array>
#include <charconv>

namespace Base {

QString FixedDecimals::text(double value, int decimals)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QString::number(value);
    return QString::fromLatin1(buffer.data(), qsizetype(result.ptr - buffer.data()));
}

} // namespace Base
