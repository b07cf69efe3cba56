#include "Base/Text/ByteFormatting.h"

#include "Base/Text/FixedDecimals.h"

#include <array>
#include <cmath>

namespace Base {

namespace {

constexpr std::array<const char*, 5> byteUnits{"B", "KB", "MB", "GB", "TB"};
// Binary steps under binary names, as free -h and the desktops' system
// monitors write memory.
constexpr std::array<const char*, 5> binaryUnits{"B", "KiB", "MiB", "GiB", "TiB"};

QString withUnit(double value, size_t unitIndex, const std::array<const char*, 5>& units = byteUnits)
{
    const int decimals = unitIndex == 0 ? 0 : (value < 10.0 ? 1 : 0);
    return FixedDecimals::text(value, decimals) + u' ' + QLatin1String(units[unitIndex]);
}

QString decimalAmount(double value)
{
    size_t unit = 0;
    while (value >= 1000.0 && unit < byteUnits.size() - 1) {
        value /= 1000.0;
        ++unit;
    }
    return withUnit(value, unit);
}

} // namespace

QString ByteFormatting::size(quint64 bytes)
{
    return decimalAmount(double(bytes));
}

QString ByteFormatting::memorySize(quint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" B");
    double value = double(bytes) / 1024.0;
    size_t unit = 1;
    while (value >= 1024.0 && unit < binaryUnits.size() - 1) {
        value /= 1024.0;
        ++unit;
    }
    return withUnit(value, unit, binaryUnits);
}

QString ByteFormatting::rate(double bytesPerSecond)
{
    if (std::isnan(bytesPerSecond) || bytesPerSecond < 0)
        bytesPerSecond = 0;
    return decimalAmount(bytesPerSecond) + QStringLiteral("/s");
}

} // namespace Base
