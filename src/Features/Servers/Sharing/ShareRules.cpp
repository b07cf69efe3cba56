#include "Features/Servers/Sharing/ShareRules.h"

namespace Features::Servers {

QString ShareRules::timeLeft(const QDateTime& until, const QDateTime& now)
{
    const qint64 seconds = now.msecsTo(until) / 1000;
    if (seconds <= 59)
        return QStringLiteral("under a minute left");
    const qint64 minutes = seconds / 60;
    if (seconds <= 3599)
        return QStringLiteral("%1m left").arg(minutes);
    const qint64 hours = seconds / 3600;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return QStringLiteral("%1h left").arg(hours);
    return QStringLiteral("%1h %2m left").arg(hours).arg(rest);
}

} // namespace Features::Servers
