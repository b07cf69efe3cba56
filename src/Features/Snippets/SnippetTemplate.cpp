#include "Features/Snippets/SnippetTemplate.h"

#include "Features/Snippets/SnippetCharacters.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/simpletz.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace Features::Snippets {

namespace {

const QString snippetCursorName = QStringLiteral("cursor");

icu::UnicodeString snippetIcuText(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString snippetQtText(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale snippetIcuLocale(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray tag = locale.bcp47Name().toLatin1();
    icu::Locale result = icu::Locale::forLanguageTag(tag.constData(), status);
    return U_FAILURE(status) ? icu::Locale::getRoot() : result;
}

// ICU's zone for the Qt one. A zone given only by its offset ("UTC+02:00")
// has no name ICU knows, and would otherwise be read as UTC.
icu::TimeZone* snippetIcuZone(const QTimeZone& timeZone, const QDateTime& now)
{
    const icu::UnicodeString id = snippetIcuText(QString::fromUtf8(timeZone.id()));
    std::unique_ptr<icu::TimeZone> named(icu::TimeZone::createTimeZone(id));
    if (named && *named != icu::TimeZone::getUnknown())
        return named.release();
    return new icu::SimpleTimeZone(timeZone.offsetFromUtc(now) * 1000, id);
}

// Formats with a formatter made for this one placeholder; nothing when ICU
// refuses the locale, zone or pattern.
std::optional<QString> formattedSnippetDate(std::unique_ptr<icu::DateFormat> formatter, UErrorCode status,
                                            const QDateTime& now, const QTimeZone& timeZone)
{
    if (!formatter || U_FAILURE(status))
        return std::nullopt;
    formatter->adoptTimeZone(snippetIcuZone(timeZone, now));
    icu::UnicodeString result;
    formatter->format(UDate(now.toMSecsSinceEpoch()), result);
    return snippetQtText(result);
}

std::optional<QString> styledSnippetDate(icu::DateFormat::EStyle date, icu::DateFormat::EStyle time,
                                         const QDateTime& now, const QLocale& locale, const QTimeZone& timeZone)
{
    std::unique_ptr<icu::DateFormat> formatter(
        icu::DateFormat::createDateTimeInstance(date, time, snippetIcuLocale(locale)));
    return formattedSnippetDate(std::move(formatter), U_ZERO_ERROR, now, timeZone);
}

std::optional<QString> patternedSnippetDate(const QString& pattern, const icu::Locale& locale,
                                            const QDateTime& now, const QTimeZone& timeZone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto formatter = std::make_unique<icu::SimpleDateFormat>(snippetIcuText(pattern), locale, status);
    return formattedSnippetDate(std::move(formatter), status, now, timeZone);
}

} // namespace

SnippetTemplate::Filled SnippetTemplate::fill(const QString& text, const QDateTime& now, const QLocale& locale,
                                              const QTimeZone& timeZone, const ClipboardProvider& clipboard)
{
    if (!text.contains(u'{'))
        return Filled{text, 0};
    QString output;
    std::optional<qsizetype> cursorMark;
    qsizetype rest = 0;
    while (rest < text.size()) {
        const qsizetype opening = text.indexOf(u'{', rest);
        if (opening < 0) {
            output += QStringView(text).mid(rest);
            break;
        }
        output += QStringView(text).mid(rest, opening - rest);
        const qsizetype closing = text.indexOf(u'}', opening + 1);
        if (closing < 0) {
            // Nothing after an unclosed brace is replaced.
            output += QStringView(text).mid(opening);
            break;
        }
        const QString name = text.mid(opening + 1, closing - opening - 1);
        if (name == snippetCursorName && !cursorMark) {
            cursorMark = SnippetCharacters::count(output);
        } else if (name == snippetCursorName) {
            output += QStringView(text).mid(opening, closing - opening + 1);
        } else if (const std::optional<QString> replacement = value(name, now, locale, timeZone, clipboard)) {
            output += *replacement;
        } else {
            output += QStringView(text).mid(opening, closing - opening + 1);
        }
        rest = closing + 1;
    }
    const qsizetype afterCursor = cursorMark ? SnippetCharacters::count(output) - *cursorMark : 0;
    return Filled{output, afterCursor};
}

std::optional<QString> SnippetTemplate::value(const QString& name, const QDateTime& now, const QLocale& locale,
                                              const QTimeZone& timeZone, const ClipboardProvider& clipboard)
{
    using Style = icu::DateFormat::EStyle;
    if (name == QLatin1String("date"))
        return styledSnippetDate(Style::kMedium, Style::kNone, now, locale, timeZone);
    if (name == QLatin1String("time"))
        return styledSnippetDate(Style::kNone, Style::kShort, now, locale, timeZone);
    if (name == QLatin1String("datetime"))
        return styledSnippetDate(Style::kMedium, Style::kShort, now, locale, timeZone);
    if (name == QLatin1String("isodate"))
        return patternedSnippetDate(QStringLiteral("yyyy-MM-dd"), icu::Locale("en_US_POSIX"), now, timeZone);
    if (name == QLatin1String("clipboard"))
        return (clipboard ? clipboard() : std::nullopt).value_or(QString());
    static const QString datePrefix = QStringLiteral("date:");
    if (name.startsWith(datePrefix)) {
        const QString pattern = name.mid(datePrefix.size());
        if (pattern.isEmpty())
            return std::nullopt;
        return patternedSnippetDate(pattern, snippetIcuLocale(locale), now, timeZone);
    }
    return std::nullopt;
}

} // namespace Features::Snippets
