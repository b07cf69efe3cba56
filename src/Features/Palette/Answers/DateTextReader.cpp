#include "Features/Palette/Answers/DateTextReader.h"

#include <QDate>
#include <QTime>
#include <QTimeZone>

namespace Features::Palette {

namespace {

// The value of `count` ASCII digits at `position`, or -1.
int datePartDigits(QStringView text, qsizetype position, qsizetype count)
{
    if (position + count > text.size())
        return -1;
    int value = 0;
    for (qsizetype i = position; i < position + count; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < u'0' || unit > u'9')
            return -1;
        value = value * 10 + (unit - u'0');
    }
    return value;
}

// "yyyy-MM-dd" at the start of the text; an impossible day gives an invalid date.
std::optional<QDate> leadingCalendarDay(QStringView text)
{
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const int year = datePartDigits(text, 0, 4);
    const int month = datePartDigits(text, 5, 2);
    const int day = datePartDigits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    return QDate(year, month, day);
}

// "HH:mm" or "HH:mm:ss" from `position` to the end (or to `end` when given).
std::optional<QTime> clockTime(QStringView text, qsizetype position, bool withSeconds)
{
    const qsizetype length = withSeconds ? 8 : 5;
    if (text.size() < position + length || text[position + 2] != u':')
        return std::nullopt;
    const int hour = datePartDigits(text, position, 2);
    const int minute = datePartDigits(text, position + 3, 2);
    int second = 0;
    if (withSeconds) {
        if (text[position + 5] != u':')
            return std::nullopt;
        second = datePartDigits(text, position + 6, 2);
    }
    if (hour < 0 || minute < 0 || second < 0 || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    return QTime(hour, minute, second);
}

} // namespace

bool DateTextReader::isWithinSpan(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    return date.isValid() && milliseconds >= earliestSeconds * 1000 && milliseconds < latestSeconds * 1000;
}

std::optional<QDateTime> DateTextReader::read(QStringView text, const QTimeZone& timeZone)
{
    if (auto date = internetDateTime(text))
        return date;
    return localPattern(text, timeZone);
}

std::optional<QDateTime> DateTextReader::internetDateTime(QStringView text)
{
    const auto day = leadingCalendarDay(text);
    if (!day || !day->isValid() || text.size() < 20 || text[10] != u'T')
        return std::nullopt;
    const auto time = clockTime(text, 11, true);
    if (!time)
        return std::nullopt;
    qsizetype position = 19;
    int milliseconds = 0;
    if (text[position] == u'.') {
        const qsizetype fractionStart = ++position;
        while (position < text.size() && text[position].unicode() >= u'0' && text[position].unicode() <= u'9')
            ++position;
        if (position == fractionStart)
            return std::nullopt;
        const QStringView fraction = text.mid(fractionStart, std::min<qsizetype>(position - fractionStart, 3));
        milliseconds = datePartDigits(fraction, 0, fraction.size());
        for (qsizetype i = fraction.size(); i < 3; ++i)
            milliseconds *= 10;
    }
    const QStringView designator = text.mid(position);
    int offsetSeconds = 0;
    if (designator != u"Z") {
        if (designator.size() != 6 || (designator[0] != u'+' && designator[0] != u'-') || designator[3] != u':')
            return std::nullopt;
        const int hours = datePartDigits(designator, 1, 2);
        const int minutes = datePartDigits(designator, 4, 2);
        if (hours < 0 || minutes < 0 || hours > 23 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (hours * 3600 + minutes * 60) * (designator[0] == u'-' ? -1 : 1);
    }
    const QDateTime date(*day, time->addMSecs(milliseconds), QTimeZone(offsetSeconds));
    if (!date.isValid())
        return std::nullopt;
    return date.toUTC();
}

std::optional<QDateTime> DateTextReader::localPattern(QStringView text, const QTimeZone& timeZone)
{
    const auto day = leadingCalendarDay(text);
    if (!day || !day->isValid())
        return std::nullopt;
    QDateTime date;
    if (text.size() == 10) {
        date = day->startOfDay(timeZone);
    } else {
        if (text[10] != u' ' && text[10] != u'T')
            return std::nullopt;
        const bool withSeconds = text.size() == 19;
        if (!withSeconds && text.size() != 16)
            return std::nullopt;
        const auto time = clockTime(text, 11, withSeconds);
        if (!time)
            return std::nullopt;
        date = QDateTime(*day, *time, timeZone);
    }
    if (!isWithinSpan(date))
        return std::nullopt;
    return date.toUTC();
}

} // namespace Features::Palette
