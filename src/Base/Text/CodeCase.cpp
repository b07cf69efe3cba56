#include "Base/Text/CodeCase.h"

#include <QHash>
#include <QMutex>
#include <QTextBoundaryFinder>

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

namespace Base {

namespace {

bool isApostrophe(QStringView character)
{
    return character.size() == 1 && (character[0] == u'\'' || character[0] == u'\u2019');
}

char32_t firstScalar(QStringView character)
{
    if (character.isEmpty())
        return 0;
    if (character.size() >= 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].isSurrogate() ? U'\uFFFD' : char32_t(character[0].unicode());
}

bool isSingleScalar(QStringView character)
{
    return character.size() == 1 || (character.size() == 2 && character[0].isHighSurrogate());
}

bool isAsciiLetterOrDigit(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z') || (unit >= u'0' && unit <= u'9');
}

bool isLetterOrNumber(QStringView character)
{
    if (character.size() == 1 && character[0].unicode() < 0x80)
        return isAsciiLetterOrDigit(character[0].unicode());
    const char32_t scalar = firstScalar(character);
    return u_hasBinaryProperty(UChar32(scalar), UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(UChar32(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// A character of several scalars is upper-case when upper-casing keeps it and
// lower-casing changes it (so it is cased), and the other way round.
bool isUppercase(QStringView character)
{
    if (character.size() == 1 && character[0].unicode() < 0x80)
        return character[0] >= u'A' && character[0] <= u'Z';
    if (isSingleScalar(character))
        return u_hasBinaryProperty(UChar32(firstScalar(character)), UCHAR_UPPERCASE);
    return character.toString().toUpper() == character && character.toString().toLower() != character;
}

bool isLowercase(QStringView character)
{
    if (character.size() == 1 && character[0].unicode() < 0x80)
        return character[0] >= u'a' && character[0] <= u'z';
    if (isSingleScalar(character))
        return u_hasBinaryProperty(UChar32(firstScalar(character)), UCHAR_LOWERCASE);
    return character.toString().toLower() == character && character.toString().toUpper() != character;
}

// Two code units below the combining marks (and not CR LF) always stand
// apart, so only text around other code units needs the boundary finder.
bool standsApart(QStringView text, qsizetype index)
{
    return text[index].unicode() < 0x300 && text[index] != u'\r'
        && (index + 1 == text.size() || text[index + 1].unicode() < 0x300);
}

// Steps through user-perceived characters; the boundary finder is made only
// once a character needs it.
class GraphemeSteps {
public:
    explicit GraphemeSteps(const QString& text) : m_text(text) {}

    // Where the character starting at `start` ends.
    qsizetype endOf(qsizetype start)
    {
        if (standsApart(m_text, start))
            return start + 1;
        if (!m_finder)
            m_finder.emplace(QTextBoundaryFinder::Grapheme, m_text);
        m_finder->setPosition(start);
        const qsizetype end = m_finder->toNextBoundary();
        return end > start ? end : m_text.size();
    }

private:
    const QString& m_text;
    std::optional<QTextBoundaryFinder> m_finder;
};

qsizetype firstCharacterLength(QStringView word)
{
    if (word.size() < 2 || standsApart(word, 0))
        return std::min<qsizetype>(word.size(), 1);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word.data(), word.size());
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? end : word.size();
}

bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar character) { return character.unicode() < 0x80; });
}

// ASCII is cased here in place; anything else takes Qt's full mappings.
void appendCased(QString& out, QStringView word, bool upper)
{
    if (!isAscii(word)) {
        out += upper ? word.toString().toUpper() : word.toString().toLower();
        return;
    }
    const char16_t from = upper ? u'a' : u'A';
    const int shift = upper ? -32 : 32;
    for (const QChar character : word) {
        const char16_t unit = character.unicode();
        out += (unit >= from && unit <= from + 25) ? QChar(char16_t(unit + shift)) : character;
    }
}

void appendLowered(QString& out, QStringView word)
{
    appendCased(out, word, false);
}

void appendUppered(QString& out, QStringView word)
{
    appendCased(out, word, true);
}

// First character upper-cased, the rest lower-cased; full mappings, so one
// character may become several.
void appendCapitalised(QString& out, QStringView word)
{
    if (word.isEmpty())
        return;
    const qsizetype first = firstCharacterLength(word);
    appendUppered(out, word.left(first));
    appendLowered(out, word.mid(first));
}

// Hands each word to `visit` as a view: into the text itself, or into a
// buffer when apostrophes split the word. No word is copied otherwise.
template <typename Visit>
void visitWords(const QString& text, Visit&& visit)
{
    const QStringView view(text);
    GraphemeSteps steps(text);
    QString pieces;
    qsizetype spanStart = -1;
    qsizetype spanEnd = -1;
    bool inWord = false;
    const auto closeSpan = [&] {
        if (spanStart >= 0)
            pieces += view.mid(spanStart, spanEnd - spanStart);
        spanStart = -1;
    };
    const auto finishWord = [&] {
        if (!inWord)
            return;
        if (pieces.isEmpty()) {
            visit(view.mid(spanStart, spanEnd - spanStart));
        } else {
            closeSpan();
            visit(QStringView(pieces));
            pieces.resize(0);
        }
        spanStart = -1;
        inWord = false;
    };
    QStringView last;
    qsizetype start = 0;
    qsizetype end = view.isEmpty() ? 0 : steps.endOf(0);
    while (start < view.size()) {
        const QStringView character = view.mid(start, end - start);
        const qsizetype nextEnd = end < view.size() ? steps.endOf(end) : end;
        if (isApostrophe(character)) {
            closeSpan();
        } else if (!isLetterOrNumber(character)) {
            finishWord();
        } else {
            if (inWord && isUppercase(character)) {
                const bool nextIsLower = end < view.size() && isLowercase(view.mid(end, nextEnd - end));
                if (!isUppercase(last) || nextIsLower)
                    finishWord();
            }
            if (spanStart < 0)
                spanStart = start;
            spanEnd = end;
            inWord = true;
            last = character;
        }
        start = end;
        end = nextEnd;
    }
    finishWord();
}

thread_local CodeCase::SplitOnce* currentSplit = nullptr;

} // namespace

CodeCase::SplitOnce::SplitOnce(const QString& text) : m_text(text), m_outer(currentSplit)
{
    currentSplit = this;
}

CodeCase::SplitOnce::~SplitOnce()
{
    currentSplit = m_outer;
}

const QList<QStringView>* CodeCase::splitWords(const QString& text)
{
    SplitOnce* split = currentSplit;
    if (!split || split->m_text.constData() != text.constData() || split->m_text.size() != text.size())
        return nullptr;
    if (!split->m_split) {
        split->m_split = true;
        const QChar* const begin = text.constData();
        visitWords(text, [split, begin, end = begin + text.size()](QStringView word) {
            if (word.data() >= begin && word.data() < end) {
                split->m_words.append(word);
            } else {
                split->m_pieces.append(word.toString());
                split->m_words.append(split->m_pieces.constLast());
            }
        });
    }
    return &split->m_words;
}

namespace {

using Former = void (*)(QString&, QStringView);

// The first word in its own form, the others in the common one.
QString joinedWords(const QString& text, const QList<QStringView>* split, Former first, Former others,
                    QStringView separator)
{
    QString result;
    result.reserve(text.size());
    bool atFirst = true;
    const auto append = [&](QStringView word) {
        if (!atFirst)
            result += separator;
        (atFirst ? first : others)(result, word);
        atFirst = false;
    };
    if (split) {
        for (const QStringView word : *split)
            append(word);
    } else {
        visitWords(text, append);
    }
    return result;
}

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

bool isAsciiSpace(QChar character)
{
    return character == u' ' || character == u'\t' || character == u'\n' || character == u'\r' || character == u'\f'
        || character == u'\v';
}

// A cut inside a very long word: never between a surrogate pair or before a mark.
qsizetype pieceEnd(QStringView text, qsizetype start, qsizetype end, qsizetype longest)
{
    qsizetype cut = start + longest;
    while (cut < end && cut > start + 1
           && (text[cut].isLowSurrogate() || text[cut].isMark() || text[cut].unicode() == 0x200D))
        --cut;
    return std::min(cut, end);
}

// Transliterating a long text in one piece is quadratic (each replacement
// moves the rest of the buffer), so it goes a word at a time, each distinct
// word once; words of plain ASCII only need lower-casing. Words end at ASCII
// white space, which every transliteration keeps as it is.
std::optional<QString> transliteratedByWord(const QString& text)
{
    constexpr qsizetype longest = 2048;
    const QStringView view(text);
    QString result;
    result.reserve(text.size() + text.size() / 8);
    QHash<QStringView, QString> seen;
    qsizetype index = 0;
    while (index < view.size()) {
        qsizetype end = index;
        const bool space = isAsciiSpace(view[index]);
        while (end < view.size() && isAsciiSpace(view[end]) == space)
            ++end;
        const QStringView run = view.mid(index, end - index);
        index = end;
        if (space) {
            result += run;
            continue;
        }
        if (isAscii(run)) {
            appendLowered(result, run);
            continue;
        }
        if (const auto known = seen.constFind(run); known != seen.cend()) {
            result += *known;
            continue;
        }
        QString word;
        for (qsizetype start = 0; start < run.size();) {
            const qsizetype stop = pieceEnd(run, start, run.size(), longest);
            const std::optional<QString> piece = transliterated(run.mid(start, stop - start).toString());
            if (!piece)
                return std::nullopt;
            word += *piece;
            start = stop;
        }
        result += word;
        if (run.size() <= longest)
            seen.insert(run, word);
    }
    return result;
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
    const QList<QStringView>* split = m_style == Style::slug ? nullptr : splitWords(text);
    switch (m_style) {
    case Style::camel: return joinedWords(text, split, appendLowered, appendCapitalised, {});
    case Style::pascal: return joinedWords(text, split, appendCapitalised, appendCapitalised, {});
    case Style::snake: return joinedWords(text, split, appendLowered, appendLowered, u"_");
    case Style::kebab: return joinedWords(text, split, appendLowered, appendLowered, u"-");
    case Style::constant: return joinedWords(text, split, appendUppered, appendUppered, u"_");
    case Style::slug: return slug(text);
    }
    return {};
}

QStringList CodeCase::words(const QString& text)
{
    QStringList words;
    visitWords(text, [&words](QStringView word) { words.append(word.toString()); });
    return words;
}

QString CodeCase::slug(const QString& text)
{
    const QString ascii = transliteratedByWord(text).value_or(text.toLower());
    // Runs of letters and digits joined by "-"; apostrophes vanish without
    // ending a run. Code units will do: no other unit is a letter or digit here.
    QString slug;
    slug.reserve(ascii.size());
    bool inRun = false;
    bool dashDue = false;
    for (const QChar character : ascii) {
        const char16_t unit = character.unicode();
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (dashDue)
                slug += u'-';
            slug += character;
            inRun = true;
            dashDue = false;
        } else if (unit != u'\'' && unit != u'\u2019' && inRun) {
            inRun = false;
            dashDue = true;
        }
    }
    return slug;
}

} // namespace Base
