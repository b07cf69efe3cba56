#include "Features/USB/USBDevice.h"

namespace Features::USB {

QString USBDevice::speedName(qint64 bitsPerSecond)
{
    if (bitsPerSecond <= 1'999'999)
        return QStringLiteral("Low speed, 1.5 Mb/s");
    if (bitsPerSecond <= 99'999'999)
        return QStringLiteral("Full speed, 12 Mb/s");
    if (bitsPerSecond <= 999'999'999)
        return QStringLiteral("High speed, 480 Mb/s");
    if (bitsPerSecond < 6'000'000'000)
        return QStringLiteral("SuperSpeed, 5 Gb/s");
    if (bitsPerSecond < 15'000'000'000)
        return QStringLiteral("SuperSpeed+, 10 Gb/s");
    if (bitsPerSecond < 30'000'000'000)
        return QStringLiteral("SuperSpeed+, 20 Gb/s");
    return QString::number(bitsPerSecond / 1'000'000'000) + QStringLiteral(" Gb/s");
}

} // namespace Features::USB
