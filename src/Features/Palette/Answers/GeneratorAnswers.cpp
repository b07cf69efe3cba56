#include "Features/Palette/Answers/GeneratorAnswers.h"

#include "Base/Text/KeyNames.h"

#include <QCryptographicHash>
#include <QTimeZone>

namespace Features::Palette {

namespace {

QString dayCountText(qint64 days)
{
    return days == 1 ? QStringLiteral("1 day") : QString::number(days) + QStringLiteral(" days");
}

// How an `until` or a `since` question words a count c: today, c ahead
// ("= " and the count), or the other way ("That was " ... " ago").
struct SingleDayWords {
    const char* ahead;
    const char* otherWayStart;
    const char* otherWayEnd;
    const char* otherWayDay;
};

// Fills the title and the subtitle's start; gives the number of days shown.
qint64 singleDayWording(
    qint64 count, const QString& day, const SingleDayWords& words, QString& title, QString& subtitleStart)
{
    if (count == 0) {
        title = QStringLiteral("That is today");
        subtitleStart = day;
    } else if (count > 0) {
        title = QStringLiteral("= ") + dayCountText(count);
        subtitleStart = QLatin1String(words.ahead) + day;
    } else {
        title = QLatin1String(words.otherWayStart) + dayCountText(-count) + QLatin1String(words.otherWayEnd);
        subtitleStart = day + QLatin1String(words.otherWayDay);
    }
    return std::abs(count);
}

QString zeroPaddedNumber(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// "+hh:mm", "-hh:mm", or "Z" for no offset.
QString utcOffsetText(int offsetSeconds)
{
    if (offsetSeconds == 0)
        return QStringLiteral("Z");
    const int magnitude = std::abs(offsetSeconds) / 60;
    return QLatin1Char(offsetSeconds < 0 ? '-' : '+') + zeroPaddedNumber(magnitude / 60, 2) + u':'
        + zeroPaddedNumber(magnitude % 60, 2);
}

// ISO 8601 internet date-time in the zone, whole seconds.
QString internetDateTimeText(const QDateTime& now, const QTimeZone& timeZone)
{
    const QDateTime local = now.toTimeZone(timeZone);
    const QDate date = local.date();
    const QTime time = local.time();
    return zeroPaddedNumber(date.year(), 4) + u'-' + zeroPaddedNumber(date.month(), 2) + u'-' + zeroPaddedNumber(date.day(), 2) + u'T'
        + zeroPaddedNumber(time.hour(), 2) + u':' + zeroPaddedNumber(time.minute(), 2) + u':' + zeroPaddedNumber(time.second(), 2)
        + utcOffsetText(local.offsetFromUtc());
}

QString digestHexadecimal(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

GeneratorAnswer GeneratorAnswers::baseAnswer(uint64_t value, std::optional<Generator::NumberBase> target)
{
    const auto line = [value](Generator::NumberBase base, const QString& titlePrefix) {
        const QString digits = QString::number(value, Generator::radix(base));
        QString name = Generator::name(base);
        GeneratorAnswer::Line made{QStringLiteral("base.") + name, titlePrefix + digits, {}, digits, {}, {}};
        name[0] = name[0].toUpper();
        made.subtitle = name + QStringLiteral("   Return copies it");
        if (base != Generator::NumberBase::decimal) {
            const QString prefix = Generator::prefix(base);
            made.subtitle += QStringLiteral(", ") + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")) + QStringLiteral(" with ") + prefix;
            made.alternate = GeneratorAnswer::Alternate{QStringLiteral("Copy with ") + prefix, prefix + digits};
        }
        return made;
    };
    GeneratorAnswer answer{QStringLiteral("number"), {}, false};
    if (target) {
        answer.lines.append(line(*target, QStringLiteral("= ")));
        return answer;
    }
    for (const Generator::NumberBase base : Generator::allNumberBases())
        answer.lines.append(line(base, {}));
    return answer;
}

GeneratorAnswer GeneratorAnswers::nowAnswer(Generator::NowFormat format, const QDateTime& now, const QTimeZone& timeZone)
{
    GeneratorAnswer answer{QStringLiteral("clock"), {}, false};
    switch (format) {
    case Generator::NowFormat::iso: {
        const QString text = internetDateTimeText(now, timeZone);
        answer.lines.append({QStringLiteral("now.iso"), text,
            QStringLiteral("Now, ISO 8601 with this computer's offset   Return copies it"), text, {}, {}});
        break;
    }
    case Generator::NowFormat::utc: {
        const QString text = internetDateTimeText(now, QTimeZone::utc());
        answer.lines.append(
            {QStringLiteral("now.utc"), text, QStringLiteral("Now, ISO 8601 in UTC   Return copies it"), text, {}, {}});
        break;
    }
    case Generator::NowFormat::milliseconds: {
        // QDateTime holds whole milliseconds, so there is no fraction to round.
        const qint64 milliseconds = std::max<qint64>(0, now.toMSecsSinceEpoch());
        answer.lines.append({QStringLiteral("now.ms"), QStringLiteral("Now: ") + QString::number(milliseconds),
            QStringLiteral("Unix time in milliseconds   Return copies it"), QString::number(milliseconds),
            GeneratorAnswer::Alternate{QStringLiteral("Copy in Seconds"), QString::number(milliseconds / 1000)}, {}});
        break;
    }
    }
    return answer;
}

qint64 GeneratorAnswers::calendarDays(const QDateTime& from, const QDateTime& to, const QTimeZone& timeZone)
{
    const QDate first = from.toTimeZone(timeZone).date();
    const QDate second = to.toTimeZone(timeZone).date();
    if (!first.isValid() || !second.isValid())
        return 0;
    return first.daysTo(second);
}

QString GeneratorAnswers::dayText(const QDateTime& date, const QTimeZone& timeZone)
{
    const QDate day = date.toTimeZone(timeZone).date();
    if (!day.isValid())
        return QStringLiteral("0000-00-00");
    return zeroPaddedNumber(day.year(), 4) + u'-' + zeroPaddedNumber(day.month(), 2) + u'-' + zeroPaddedNumber(day.day(), 2);
}

QString GeneratorAnswers::weeksAndDays(qint64 days)
{
    if (days < 7)
        return dayCountText(days);
    const qint64 weeks = days / 7;
    const qint64 rest = days % 7;
    const QString weeksText = weeks == 1 ? QStringLiteral("1 week") : QString::number(weeks) + QStringLiteral(" weeks");
    return rest == 0 ? weeksText : weeksText + QStringLiteral(" and ") + dayCountText(rest);
}

GeneratorAnswer GeneratorAnswers::daysAnswer(
    const Generator::DayQuestion& question, const QDateTime& now, const QTimeZone& timeZone)
{
    using Kind = Generator::DayQuestion::Kind;
    const QDateTime& day = question.first;
    QString title;
    QString subtitleStart;
    qint64 shown = 0;
    switch (question.kind) {
    case Kind::until:
        shown = singleDayWording(calendarDays(now, day, timeZone), dayText(day, timeZone),
            {"Until ", "That was ", " ago", " has passed"}, title, subtitleStart);
        break;
    case Kind::since:
        shown = singleDayWording(calendarDays(day, now, timeZone), dayText(day, timeZone),
            {"Since ", "That is in ", "", " has not come yet"}, title, subtitleStart);
        break;
    case Kind::between: {
        const qint64 count = calendarDays(day, question.second, timeZone);
        shown = std::abs(count);
        title = QStringLiteral("= ") + dayCountText(shown);
        subtitleStart = QStringLiteral("From ") + dayText(day, timeZone)
            + (count < 0 ? QStringLiteral(" back to ") : QStringLiteral(" to ")) + dayText(question.second, timeZone);
        break;
    }
    }

    GeneratorAnswer::Line line{QStringLiteral("days"), title, subtitleStart, QString::number(shown), {}, {}};
    if (shown >= 7) {
        line.subtitle += QStringLiteral(" \u00b7 ") + weeksAndDays(shown);
        line.alternate = GeneratorAnswer::Alternate{QStringLiteral("Copy in Weeks and Days"), weeksAndDays(shown)};
    }
    line.subtitle += QStringLiteral("   Return copies ") + QString::number(shown);
    return {QStringLiteral("calendar"), {line}, false};
}

QString GeneratorAnswers::digest(Generator::HashKind kind, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    switch (kind) {
    case Generator::HashKind::sha512:
        return digestHexadecimal(QCryptographicHash::hash(bytes, QCryptographicHash::Sha512));
    case Generator::HashKind::sha384:
        return digestHexadecimal(QCryptographicHash::hash(bytes, QCryptographicHash::Sha384));
    case Generator::HashKind::crc32:
        break;
    }
    return QStringLiteral("%1").arg(crc32(bytes), 8, 16, QLatin1Char('0'));
}

uint32_t GeneratorAnswers::crc32(const QByteArray& bytes)
{
    uint32_t crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

QString GeneratorAnswers::uuidString(const std::array<uint8_t, 16>& bytes)
{
    QString text;
    text.reserve(36);
    const QString hex = Generator::hexDigits();
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.append(u'-');
        text.append(hex[bytes[i] >> 4]);
        text.append(hex[bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace Features::Palette
