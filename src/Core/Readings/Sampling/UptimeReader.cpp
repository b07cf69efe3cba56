#include "Core/Readings/Sampling/UptimeReader.h"

#include <cmath>

namespace Core {

QString UptimeReader::describe(double seconds)
{
    // Nothing the kernel gives is negative or endless; show such a value as no time.
    const qint64 minutes = std::isfinite(seconds) && seconds > 0 ? qint64(std::min(seconds, 9e15) / 60) : 0;
    if (minutes < 60)
        return QStringLiteral("%1m").arg(minutes);
    if (minutes < 1440)
        return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
    return QStringLiteral("%1d %2h").arg(minutes / 1440).arg((minutes % 1440) / 60);
}

} // namespace Core
