#include "Features/Palette/Rows/Typed/DevToolDateTexts.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <cstdlib>

namespace Features::Palette {

namespace {

// The locale's long date without the weekday, its month abbreviated.
QString abbreviatedDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

// The locale's time with seconds, without the zone.
QString timeWithSecondsFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    format.remove(zone);
    return format.trimmed();
}

struct RelativeUnit {
    qint64 seconds;
    const char* name;
    const char* previous; // the named form of one unit back; null for none
    const char* next;
};

constexpr std::array<RelativeUnit, 7> relativeUnits{{
    {365 * 86400, "year", "last year", "next year"},
    {30 * 86400, "month", "last month", "next month"},
    {7 * 86400, "week", "last week", "next week"},
    {86400, "day", "yesterday", "tomorrow"},
    {3600, "hour", nullptr, nullptr},
    {60, "minute", nullptr, nullptr},
    {1, "second", nullptr, nullptr},
}};

} // namespace

QString DevToolDateTexts::local(const QDateTime& date, const QLocale& locale, const QTimeZone& timeZone)
{
    const QDateTime there = date.toTimeZone(timeZone);
    return locale.toString(there.date(), abbreviatedDateFormat(locale)) + QStringLiteral(", ")
        + locale.toString(there.time(), timeWithSecondsFormat(locale));
}

QString DevToolDateTexts::iso8601(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString DevToolDateTexts::relative(const QDateTime& date, const QDateTime& now)
{
    const qint64 difference = wholeSeconds(date) - wholeSeconds(now);
    const qint64 span = std::abs(difference);
    for (const RelativeUnit& unit : relativeUnits) {
        if (span < unit.seconds)
            continue;
        const qint64 count = span / unit.seconds;
        if (count == 1 && unit.previous)
            return QLatin1String(difference < 0 ? unit.previous : unit.next);
        const QString amount = QString::number(count) + u' ' + QLatin1String(unit.name) + (count == 1 ? "" : "s");
        return difference < 0 ? amount + QStringLiteral(" ago") : QStringLiteral("in ") + amount;
    }
    return QStringLiteral("now");
}

qint64 DevToolDateTexts::wholeSeconds(const QDateTime& date)
{
    // QDateTime keeps whole milliseconds within the signed 64-bit range.
    return date.toMSecsSinceEpoch() / 1000;
}

qint64 DevToolDateTexts::wholeMilliseconds(const QDateTime& date)
{
    return date.toMSecsSinceEpoch();
}

} // namespace Features::Palette
