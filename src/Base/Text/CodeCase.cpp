#include "Base/Text/CodeCase.h"

#include <QMutex>
#include <QTextBoundaryFinder>

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <memory>

namespace Base {

namespace {

bool isApostrophe(QStringView character)
{
    return character == u"'" || character == u"\u2019";
}

char32_t firstScalar(QStringView character)
{
    const QList<uint> scalars = character.left(2).toUcs4();
    return scalars.isEmpty() ? 0 : char32_t(scalars.first());
}

bool isSingleScalar(QStringView character)
{
    return character.size() == 1 || (character.size() == 2 && character[0].isHighSurrogate());
}

bool isLetterOrNumber(QStringView character)
{
    const char32_t scalar = firstScalar(character);
    return u_hasBinaryProperty(UChar32(scalar), UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(UChar32(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// A character of several scalars is upper-case when upper-casing keeps it and
// lower-casing changes it (so it is cased), and the other way round.
bool isUppercase(QStringView character)
{
    if (isSingleScalar(character))
        return u_hasBinaryProperty(UChar32(firstScalar(character)), UCHAR_UPPERCASE);
    return character.toString().toUpper() == character && character.toString().toLower() != character;
}

bool isLowercase(QStringView character)
{
    if (isSingleScalar(character))
        return u_hasBinaryProperty(UChar32(firstScalar(character)), UCHAR_LOWERCASE);
    return character.toString().toLower() == character && character.toString().toUpper() != character;
}

QList<QStringView> graphemes(const QString& text)
{
    QList<QStringView> characters;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            characters.append(QStringView(text).mid(start, end - start));
        start = end;
    }
    return characters;
}

// First character upper-cased, the rest lower-cased; full mappings, so one
// character may become several.
QString capitalised(const QString& word)
{
    const QList<QStringView> characters = graphemes(word);
    if (characters.isEmpty())
        return {};
    const QStringView first = characters.first();
    return first.toString().toUpper() + QStringView(word).mid(first.size()).toString().toLower();
}

QString joined(const QStringList& words, QString (*form)(const QString&), const QString& separator)
{
    QStringList formed;
    formed.reserve(words.size());
    for (const QString& word : words)
        formed.append(form(word));
    return formed.join(separator);
}

QString lowered(const QString& word) { return word.toLower(); }
QString uppered(const QString& word) { return word.toUpper(); }

// Any script to Latin, Latin to ASCII, lower case. One instance, created on
// first use; transliterators are not safe for concurrent use.
std::optional<QString> transliterated(const QString& text)
{
    static QMutex mutex;
    static std::unique_ptr<icu::Transliterator> transliterator;
    static bool created = false;
    QMutexLocker locker(&mutex);
    if (!created) {
        created = true;
        UErrorCode status = U_ZERO_ERROR;
        transliterator.reset(icu::Transliterator::createInstance(
            icu::UnicodeString(u"Any-Latin; Latin-ASCII; Lower"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            transliterator.reset();
    }
    if (!transliterator)
        return std::nullopt;
    icu::UnicodeString value(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(value);
    return QString(reinterpret_cast<const QChar*>(value.getBuffer()), value.length());
}

} // namespace

std::optional<CodeCase> CodeCase::fromRawValue(const QString& rawValue)
{
    for (const CodeCase codeCase : allCases()) {
        if (codeCase.rawValue() == rawValue)
            return codeCase;
    }
    return std::nullopt;
}

const QList<CodeCase>& CodeCase::allCases()
{
    static const QList<CodeCase> cases{Style::camel, Style::pascal, Style::snake,
                                       Style::kebab, Style::constant, Style::slug};
    return cases;
}

QString CodeCase::rawValue() const
{
    switch (m_style) {
    case Style::camel: return QStringLiteral("camel");
    case Style::pascal: return QStringLiteral("pascal");
    case Style::snake: return QStringLiteral("snake");
    case Style::kebab: return QStringLiteral("kebab");
    case Style::constant: return QStringLiteral("constant");
    case Style::slug: return QStringLiteral("slug");
    }
    return {};
}

QString CodeCase::convert(const QString& text) const
{
    if (m_style == Style::slug)
        return slug(text);
    const QStringList parts = words(text);
    switch (m_style) {
    case Style::camel:
        return parts.isEmpty() ? QString() : parts.first().toLower() + joined(parts.mid(1), capitalised, {});
    case Style::pascal: return joined(parts, capitalised, {});
    case Style::snake: return joined(parts, lowered, QStringLiteral("_"));
    case Style::kebab: return joined(parts, lowered, QStringLiteral("-"));
    case Style::constant: return joined(parts, uppered, QStringLiteral("_"));
    case Style::slug: break;
    }
    return {};
}

QStringList CodeCase::words(const QString& text)
{
    const QList<QStringView> characters = graphemes(text);
    QStringList words;
    QString current;
    QStringView last;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QStringView character = characters[i];
        if (isApostrophe(character))
            continue;
        if (!isLetterOrNumber(character)) {
            if (!current.isEmpty())
                words.append(std::exchange(current, QString()));
            continue;
        }
        if (!current.isEmpty() && isUppercase(character)) {
            const bool nextIsLower = i + 1 < characters.size() && isLowercase(characters[i + 1]);
            if (!isUppercase(last) || nextIsLower)
                words.append(std::exchange(current, QString()));
        }
        current += character;
        last = character;
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

QString CodeCase::slug(const QString& text)
{
    const QString ascii = transliterated(text).value_or(text.toLower());
    QStringList runs;
    QString run;
    for (const char32_t scalar : ascii.toUcs4()) {
        if ((scalar >= U'a' && scalar <= U'z') || (scalar >= U'0' && scalar <= U'9'))
            run += QChar(char16_t(scalar));
        else if (scalar != U'\'' && scalar != U'\u2019' && !run.isEmpty())
            runs.append(std::exchange(run, QString()));
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs.join(u'-');
}

} // namespace Base
