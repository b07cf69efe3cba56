#include "Base/Text/ByteFormatting.h"

#include <array>
#include <charconv>
#include <cmath>

namespace Base {

namespace {

constexpr std::array<const char*, 5> byteUnits{"B", "KB", "MB", "GB", "TB"};

// Like printf in the C locale: correctly rounded, ties of the binary value
// to even, a full stop and no grouping.
QString fixedDecimals(double value, int decimals)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(buffer.data(), qsizetype(result.ptr - buffer.data()));
}

QString withUnit(double value, size_t unitIndex)
{
    const int decimals = unitIndex == 0 ? 0 : (value < 10.0 ? 1 : 0);
    return fixedDecimals(value, decimals) + u' ' + QLatin1String(byteUnits[unitIndex]);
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
    while (value >= 1024.0 && unit < byteUnits.size() - 1) {
        value /= 1024.0;
        ++unit;
    }
    return withUnit(value, unit);
}

QString ByteFormatting::rate(double bytesPerSecond)
{
    if (std::isnan(bytesPerSecond) || bytesPerSecond < 0)
        bytesPerSecond = 0;
    return decimalAmount(bytesPerSecond) + QStringLiteral("/s");
}

} // namespace Base
