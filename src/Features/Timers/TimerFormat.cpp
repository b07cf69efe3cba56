#include "Features/Timers/TimerFormat.h"

#include <QStringList>

#include <cmath>

namespace Features::Timers {

namespace {

constexpr double largestExactWhole = 9007199254740992.0; // 2^53

qint64 timerWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    return qint64(std::clamp(value, -largestExactWhole, largestExactWhole));
}

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

qint64 TimerFormat::rounded(double value)
{
    return timerWhole(std::isfinite(value) ? std::round(value) : 0.0);
}

QString TimerFormat::duration(double seconds)
{
    const qint64 s = rounded(seconds);
    QStringList parts;
    if (s >= 3600)
        parts << QString::number(s / 3600) + QStringLiteral(" h");
    if (s % 3600 >= 60)
        parts << QString::number((s % 3600) / 60) + QStringLiteral(" min");
    if (s % 60 > 0 || parts.isEmpty())
        parts << QString::number(s % 60) + QStringLiteral(" s");
    return parts.join(QLatin1Char(' '));
}

QString TimerFormat::clock(double seconds)
{
    const qint64 s = std::max<qint64>(0, timerWhole(std::isfinite(seconds) ? std::ceil(seconds) : 0.0));
    if (s < 3600)
        return QString::number(s / 60) + QLatin1Char(':') + twoDigits(s % 60);
    return QString::number(s / 3600) + QLatin1Char(':') + twoDigits((s % 3600) / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

QString TimerFormat::stopwatch(double seconds)
{
    const qint64 t = std::max<qint64>(0, timerWhole(std::isfinite(seconds) ? std::floor(seconds * 10.0) : 0.0));
    const qint64 w = t / 10;
    const QString tail = twoDigits(w % 60) + QLatin1Char('.') + QString::number(t % 10);
    if (t < 36000)
        return QString::number((w % 3600) / 60) + QLatin1Char(':') + tail;
    return QString::number(t / 36000) + QLatin1Char(':') + twoDigits((w % 3600) / 60) + QLatin1Char(':') + tail;
}

QString TimerFormat::worked(double seconds)
{
    const qint64 m = rounded(std::isfinite(seconds) ? seconds / 60.0 : 0.0);
    if (m > -60 && m < 60)
        return QString::number(m) + QStringLiteral(" min");
    const qint64 h = m / 60;
    const qint64 r = m % 60;
    if (r == 0)
        return QString::number(h) + QStringLiteral(" h");
    return QString::number(h) + QStringLiteral(" h ") + QString::number(r) + QStringLiteral(" min");
}

QString TimerFormat::workedShort(double seconds)
{
    const qint64 m = rounded(std::isfinite(seconds) ? seconds / 60.0 : 0.0);
    if (m < 60)
        return QString::number(m) + QLatin1Char('m');
    const qint64 tenths = rounded(double(m) / 6.0);
    if (tenths % 10 == 0)
        return QString::number(tenths / 10) + QLatin1Char('h');
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10) + QLatin1Char('h');
}

} // namespace Features::Timers
