#include "Features/KeepAwake/KeepAwakeLabels.h"

namespace Features::KeepAwake {

QString KeepAwakeLabels::duration(int seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(seconds);
    const int minutes = seconds / 60;
    if (seconds < 300 && seconds % 60 != 0)
        return QStringLiteral("%1m %2s").arg(minutes).arg(seconds % 60);
    if (seconds < 3600)
        return QStringLiteral("%1m").arg(minutes);
    const int hours = seconds / 3600;
    if (minutes % 60 == 0)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1h %2m").arg(hours).arg(minutes % 60);
}

QString KeepAwakeLabels::clock(const QDateTime& date, const QLocale& locale, const QTimeZone& zone)
{
    return locale.toString(date.toTimeZone(zone).time(), QLocale::ShortFormat);
}

} // namespace Features::KeepAwake
