#include "Base/Text/CodeCase.h"

#include "Base/Text/TextCase.h"
#include "Base/Text/Utf16Runs.h"
#include "Base/Text/Utf16Writer.h"

#include <QHash>
#include <QMutex>
#include <QTextBoundaryFinder>

#include <unicode/translit.h>
#include <unicode/uchar.h>

#include <array>
#include <cstring>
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

constexpr bool isAsciiLetterOrDigit(char16_t unit)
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
    explicit GraphemeSteps(QStringView text) : m_text(text) {}

    // Where the character starting at `start` ends.
    qsizetype endOf(qsizetype start)
    {
        if (standsApart(m_text, start))
            return start + 1;
        if (!m_finder)
            m_finder.emplace(QTextBoundaryFinder::Grapheme, m_text.data(), m_text.size());
        m_finder->setPosition(start);
        const qsizetype end = m_finder->toNextBoundary();
        return end > start ? end : m_text.size();
    }

private:
    QStringView m_text;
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

// ASCII words, nearly all of them, are cased right here; a word with any
// other unit goes to TextCase whole.
template <TextCase::To to>
void appendCasedWord(Utf16Writer& out, QStringView word)
{
    const char16_t* const units = word.utf16();
    const qsizetype size = word.size();
    const qsizetype at = out.size();
    out.makeRoom(size);
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = units[index];
        if (unit >= 0x80) {
            out.truncate(at);
            TextCase::append(out, word, to);
            return;
        }
        if constexpr (to == TextCase::To::upper)
            out.put(char16_t(unit - u'a') < 26 ? char16_t(unit - 32) : unit);
        else
            out.put(char16_t(unit - u'A') < 26 ? char16_t(unit + 32) : unit);
    }
}

void appendLowered(Utf16Writer& out, QStringView word)
{
    appendCasedWord<TextCase::To::lower>(out, word);
}

void appendUppered(Utf16Writer& out, QStringView word)
{
    appendCasedWord<TextCase::To::upper>(out, word);
}

// First character upper-cased, the rest lower-cased; full mappings, so one
// character may become several.
void appendCapitalised(Utf16Writer& out, QStringView word)
{
    if (word.isEmpty())
        return;
    const char16_t unit = word[0].unicode();
    if (unit < 0x80 && (word.size() == 1 || word[1].unicode() < 0x300)) {
        out.makeRoom(1);
        out.put(char16_t(unit - u'a') < 26 ? char16_t(unit - 32) : unit);
        appendLowered(out, word.mid(1));
        return;
    }
    const qsizetype first = firstCharacterLength(word);
    appendUppered(out, word.left(first));
    appendLowered(out, word.mid(first));
}

// What the word splitting asks of an ASCII character: bits of a table.
enum AsciiWordClass : unsigned char {
    asciiLetterOrDigit = 1,
    asciiUpper = 2,
    asciiLower = 4,
    asciiApostrophe = 8,
};

constexpr std::array<unsigned char, 128> asciiWordClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (char16_t unit = u'0'; unit <= u'9'; ++unit)
        classes[unit] = asciiLetterOrDigit;
    for (char16_t unit = u'A'; unit <= u'Z'; ++unit)
        classes[unit] = asciiLetterOrDigit | asciiUpper;
    for (char16_t unit = u'a'; unit <= u'z'; ++unit)
        classes[unit] = asciiLetterOrDigit | asciiLower;
    classes[u'\''] = asciiApostrophe;
    return classes;
}();

// The same classes for every unit below the combining marks, standing
// alone: beyond ASCII as Unicode's properties give them for a character of
// that one unit. Made once, on first use.
const std::array<unsigned char, 0x300>& smallWordClasses()
{
    static const std::array<unsigned char, 0x300> classes = [] {
        std::array<unsigned char, 0x300> made{};
        for (char16_t unit = 0; unit < 0x300; ++unit) {
            if (unit < 0x80) {
                made[unit] = asciiWordClasses[unit];
                continue;
            }
            const QStringView character(&unit, 1);
            made[unit] = (isLetterOrNumber(character) ? asciiLetterOrDigit : 0) | (isUppercase(character) ? asciiUpper : 0)
                | (isLowercase(character) ? asciiLower : 0) | (isApostrophe(character) ? asciiApostrophe : 0);
        }
        return made;
    }();
    return classes;
}

// Hands each word to `visit` as a view: into the text itself, or into a
// buffer when apostrophes split the word. No word is copied otherwise. An
// ASCII character standing alone is judged by its code, anything else by
// Unicode's properties of the whole user-perceived character.
template <typename Visit>
void visitWords(QStringView text, Visit&& visit)
{
    const QStringView view(text);
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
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
    // The class of a character of one unit below the combining marks at
    // `index`; 0xFF for any other.
    const std::array<unsigned char, 0x300>& classes = smallWordClasses();
    const auto asciiClassAt = [units, size, &classes](qsizetype index) -> unsigned {
        const char16_t unit = units[index];
        if (unit >= 0x300 || unit == u'\r' || (index + 1 < size && units[index + 1] >= 0x300))
            return 0xFF;
        return classes[unit];
    };
    bool lastUpper = false;
    qsizetype start = 0;
    while (start < size) {
        // Runs that need none of the rules below: lower-case ASCII letters
        // and digits inside a word lengthen it, ASCII separators between
        // words are passed over.
        if (unsigned runClass = asciiClassAt(start); inWord && runClass != 0xFF
            && (runClass & (asciiLetterOrDigit | asciiUpper)) == asciiLetterOrDigit) {
            if (spanStart < 0)
                spanStart = start;
            do
                ++start;
            while (start < size && (runClass = asciiClassAt(start)) != 0xFF
                   && (runClass & (asciiLetterOrDigit | asciiUpper)) == asciiLetterOrDigit);
            spanEnd = start;
            lastUpper = false;
            continue;
        } else if (!inWord && runClass == 0) {
            do
                ++start;
            while (start < size && asciiClassAt(start) == 0);
            continue;
        }
        const unsigned asciiClass = asciiClassAt(start);
        qsizetype end = start + 1;
        bool apostrophe;
        bool letterOrNumber;
        QStringView character;
        if (asciiClass != 0xFF) {
            apostrophe = asciiClass & asciiApostrophe;
            letterOrNumber = asciiClass & asciiLetterOrDigit;
        } else {
            end = steps.endOf(start);
            character = view.mid(start, end - start);
            apostrophe = isApostrophe(character);
            letterOrNumber = isLetterOrNumber(character);
        }
        if (apostrophe) {
            closeSpan();
        } else if (!letterOrNumber) {
            finishWord();
        } else {
            const bool upper = asciiClass != 0xFF ? (asciiClass & asciiUpper) != 0 : isUppercase(character);
            if (inWord && upper) {
                bool nextIsLower = false;
                if (end < size) {
                    const unsigned nextClass = asciiClassAt(end);
                    nextIsLower = nextClass != 0xFF ? (nextClass & asciiLower) != 0
                                                    : isLowercase(view.mid(end, steps.endOf(end) - end));
                }
                if (!lastUpper || nextIsLower)
                    finishWord();
            }
            if (spanStart < 0)
                spanStart = start;
            spanEnd = end;
            inWord = true;
            lastUpper = upper;
        }
        start = end;
    }
    finishWord();
}

// Writes a unit's mapping from TextCase's table; false where it has none.
bool putTableCase(char16_t*& at, const TextCase::UnitMapping* table, char16_t unit)
{
    const TextCase::UnitMapping& mapping = table[unit - 0x80];
    at[0] = mapping.units[0];
    at[1] = mapping.units[1];
    at[2] = mapping.units[2];
    at += mapping.size;
    return mapping.size != 0;
}

#if defined(__SSE2__)
// An ASCII word of one to eight units in all three forms from one group of
// eight; false, with nothing written, for a word with any other unit. Up to
// eight units may be read from the word's start and written to each form.
bool appendThreeCasesGrouped(char16_t* lower, char16_t* upper, char16_t* capitalised, const char16_t* units,
                             qsizetype size)
{
    const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    if (~Utf16Runs::laneBits(Utf16Runs::asciiLanes(group)) & ((1u << size) - 1))
        return false;
    const __m128i lowered = Utf16Runs::asciiLowered(group);
    const __m128i uppered = Utf16Runs::asciiUppered(group);
    const __m128i firstUnit = _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lower), lowered);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(upper), uppered);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(capitalised),
                     _mm_or_si128(_mm_and_si128(firstUnit, uppered), _mm_andnot_si128(firstUnit, lowered)));
    return true;
}
#endif

// A word lower-cased, upper-cased and capitalised at once: one pass for a
// word of ASCII and the letters of TextCase's table, each form on its own
// for any other. A first unit below the combining marks followed by none is
// the word's first character, as capitalising takes it. Units up to
// `readable` may be read past the word.
void appendThreeCases(Utf16Writer& lower, Utf16Writer& upper, Utf16Writer& capitalised, QStringView word,
                      const char16_t* readable)
{
    const char16_t* const units = word.utf16();
    const qsizetype size = word.size();
    const qsizetype room = std::max<qsizetype>(3 * size, 8);
    lower.makeRoom(room);
    upper.makeRoom(room);
    capitalised.makeRoom(room);
#if defined(__SSE2__)
    if (size > 0 && size <= 8 && readable - units >= 8
        && appendThreeCasesGrouped(lower.cursor(), upper.cursor(), capitalised.cursor(), units, size)) {
        lower.moveTo(lower.cursor() + size);
        upper.moveTo(upper.cursor() + size);
        capitalised.moveTo(capitalised.cursor() + size);
        return;
    }
#else
    Q_UNUSED(readable);
#endif
    char16_t* const lowerStart = lower.cursor();
    char16_t* const upperStart = upper.cursor();
    char16_t* const capitalisedStart = capitalised.cursor();
    char16_t* lowerAt = lowerStart;
    char16_t* upperAt = upperStart;
    char16_t* capitalisedAt = capitalisedStart;
    bool mapped = size == 0 || (units[0] < 0x300 && (size == 1 || units[1] < 0x300));
    for (qsizetype index = 0; mapped && index < size; ++index) {
        const char16_t unit = units[index];
        if (unit < 0x80) {
            const char16_t lowered = char16_t(unit - u'A') < 26 ? char16_t(unit + 32) : unit;
            const char16_t uppered = char16_t(unit - u'a') < 26 ? char16_t(unit - 32) : unit;
            *lowerAt++ = lowered;
            *upperAt++ = uppered;
            *capitalisedAt++ = index == 0 ? uppered : lowered;
        } else if (unit < TextCase::tableEnd) {
            static const TextCase::UnitMapping* const lowerTable = TextCase::table(TextCase::To::lower);
            static const TextCase::UnitMapping* const upperTable = TextCase::table(TextCase::To::upper);
            mapped = putTableCase(lowerAt, lowerTable, unit) && putTableCase(upperAt, upperTable, unit)
                && putTableCase(capitalisedAt, index == 0 ? upperTable : lowerTable, unit);
        } else {
            mapped = false;
        }
    }
    if (mapped) {
        lower.moveTo(lowerAt);
        upper.moveTo(upperAt);
        capitalised.moveTo(capitalisedAt);
        return;
    }
    lower.moveTo(lowerStart);
    upper.moveTo(upperStart);
    capitalised.moveTo(capitalisedStart);
    appendLowered(lower, word);
    appendUppered(upper, word);
    appendCapitalised(capitalised, word);
}

// A unit from U+0080 to below the combining marks, standing alone: its
// word class and its one-unit lower and upper case. `simple` is false where
// either case is longer, or the unit is an apostrophe.
struct LatinWordUnit {
    char16_t lower;
    char16_t upper;
    unsigned char wordClass;
    bool simple;
};

const std::array<LatinWordUnit, 0x300 - 0x80>& latinWordUnits()
{
    static const std::array<LatinWordUnit, 0x300 - 0x80> units = [] {
        std::array<LatinWordUnit, 0x300 - 0x80> made{};
        const TextCase::UnitMapping* const lowerTable = TextCase::table(TextCase::To::lower);
        const TextCase::UnitMapping* const upperTable = TextCase::table(TextCase::To::upper);
        for (char16_t unit = 0x80; unit < 0x300; ++unit) {
            const TextCase::UnitMapping& lower = lowerTable[unit - 0x80];
            const TextCase::UnitMapping& upper = upperTable[unit - 0x80];
            const unsigned char wordClass = smallWordClasses()[unit];
            made[unit - 0x80] = {lower.units[0], upper.units[0], wordClass,
                                 lower.size == 1 && upper.size == 1 && !(wordClass & asciiApostrophe)};
        }
        return made;
    }();
    return units;
}

#if defined(__SSE2__)
// The words of a stretch of ASCII without apostrophes or CR, and of simple
// units below the combining marks (each before no mark), lying between
// separators or the ends of its text, written in the three forms of a split
// at once, eight units at a time: where words start is found for the whole
// group from bit masks, so a word boundary costs no branch. A word starts at
// a letter or digit after none, and at a capital after a letter or digit
// that is not one, or before a small letter (an acronym's end), as the word
// rules give for ASCII. `wordsBefore`: whether "_" goes before the first
// word too. Gives where the first word starts, or -1 without words.
qsizetype appendAsciiWords(const char16_t* units, qsizetype size, Utf16Writer& snake, Utf16Writer& constant,
                           Utf16Writer& pascal, bool wordsBefore)
{
    // Eight more units than a group: a piece is copied as eight from where it starts.
    alignas(16) char16_t lowered[16] = {};
    alignas(16) char16_t uppered[16] = {};
    alignas(16) char16_t capitalised[16] = {};
    alignas(16) char16_t padded[8];
    unsigned previousKept = 0;
    unsigned previousUpper = 0;
    qsizetype first = -1;
    for (qsizetype index = 0; index < size; index += 8) {
        const char16_t* group = units + index;
        if (index + 8 > size) {
            // The last few units, with separators after them.
            std::fill(std::begin(padded), std::end(padded), u' ');
            std::memcpy(padded, group, size_t(size - index) * sizeof(char16_t));
            group = padded;
        }
        const __m128i unitsIn = _mm_loadu_si128(reinterpret_cast<const __m128i*>(group));
        const __m128i upperLanes = Utf16Runs::lanesInRange(unitsIn, u'A', 26);
        const __m128i lowerLanes = Utf16Runs::lanesInRange(unitsIn, u'a', 26);
        const __m128i keptLanes =
            _mm_or_si128(_mm_or_si128(upperLanes, lowerLanes), Utf16Runs::lanesInRange(unitsIn, u'0', 10));
        unsigned kept = Utf16Runs::laneBits(keptLanes);
        unsigned upper = Utf16Runs::laneBits(upperLanes);
        unsigned lower = Utf16Runs::laneBits(lowerLanes);
        const char16_t next = index + 8 < size ? units[index + 8] : u' ';
        if (next < 0x80)
            lower |= unsigned(char16_t(next - u'a') < 26) << 8;
        else
            lower |= unsigned((latinWordUnits()[next - 0x80].wordClass & asciiLower) != 0) << 8;
        _mm_store_si128(reinterpret_cast<__m128i*>(lowered), Utf16Runs::asciiLowered(unitsIn));
        _mm_store_si128(reinterpret_cast<__m128i*>(uppered), Utf16Runs::asciiUppered(unitsIn));
        // Units beyond ASCII from the table, lane by lane.
        for (unsigned beyond = ~Utf16Runs::laneBits(Utf16Runs::asciiLanes(unitsIn)) & 0xFF;
             beyond; beyond &= beyond - 1) {
            const unsigned lane = unsigned(__builtin_ctz(beyond));
            const LatinWordUnit& latin = latinWordUnits()[group[lane] - 0x80];
            lowered[lane] = latin.lower;
            uppered[lane] = latin.upper;
            kept |= unsigned((latin.wordClass & asciiLetterOrDigit) != 0) << lane;
            upper |= unsigned((latin.wordClass & asciiUpper) != 0) << lane;
            lower |= unsigned((latin.wordClass & asciiLower) != 0) << lane;
        }
        const unsigned keptBefore = (kept << 1 | previousKept) & 0xFF;
        const unsigned upperBefore = (upper << 1 | previousUpper) & 0xFF;
        const unsigned starts = kept & (~keptBefore | (upper & (~upperBefore | lower >> 1))) & 0xFF;
        previousKept = kept >> 7;
        previousUpper = upper >> 7;
        unsigned separated = starts;
        if (!wordsBefore && starts) {
            first = index + qsizetype(__builtin_ctz(starts));
            separated &= separated - 1;
            wordsBefore = true;
        }
        // Capitals where words start, small letters elsewhere.
        const __m128i lowerForm = _mm_load_si128(reinterpret_cast<const __m128i*>(lowered));
        const __m128i upperForm = _mm_load_si128(reinterpret_cast<const __m128i*>(uppered));
        const __m128i startLanes =
            _mm_cmpeq_epi16(_mm_and_si128(_mm_set1_epi16(short(starts)), _mm_set_epi16(128, 64, 32, 16, 8, 4, 2, 1)),
                            _mm_set_epi16(128, 64, 32, 16, 8, 4, 2, 1));
        _mm_store_si128(reinterpret_cast<__m128i*>(capitalised),
                        _mm_or_si128(_mm_and_si128(startLanes, upperForm), _mm_andnot_si128(startLanes, lowerForm)));
        // Each piece of a word in the group, up to where the word or the
        // group ends or the next word starts, is copied whole, eight units
        // at a time, after a "_" where one is due.
        snake.makeRoom(24);
        constant.makeRoom(24);
        pascal.makeRoom(16);
        char16_t* snakeAt = snake.cursor();
        char16_t* constantAt = constant.cursor();
        char16_t* pascalAt = pascal.cursor();
        const unsigned pieceStarts = (kept & ~(kept << 1)) | separated | starts;
        const unsigned pieceEnds = (~kept | pieceStarts) | 0x100;
        for (unsigned pieces = pieceStarts & 0xFF; pieces; pieces &= pieces - 1) {
            const unsigned start = unsigned(__builtin_ctz(pieces));
            const unsigned length = unsigned(__builtin_ctz(pieceEnds >> (start + 1))) + 1;
            const unsigned separate = (separated >> start) & 1;
            snakeAt[0] = u'_';
            snakeAt += separate;
            constantAt[0] = u'_';
            constantAt += separate;
            std::memcpy(snakeAt, lowered + start, 16);
            std::memcpy(constantAt, uppered + start, 16);
            std::memcpy(pascalAt, capitalised + start, 16);
            snakeAt += length;
            constantAt += length;
            pascalAt += length;
        }
        snake.moveTo(snakeAt);
        constant.moveTo(constantAt);
        pascal.moveTo(pascalAt);
    }
    return first;
}
#endif

thread_local const CodeCase::SplitOnce* currentSplit = nullptr;

// Where the text may be cut into two stretches split apart: just after an
// ASCII separator standing alone, which ends any word, at or past the middle;
// the end when there is no such place.
qsizetype codeCaseCut(QStringView text)
{
    const char16_t* const units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype index = size / 2; index > 0 && index < size; ++index) {
        const char16_t before = units[index - 1];
        if (before < 0x80 && asciiWordClasses[before] == 0 && before != u'\r' && units[index] < 0x300)
            return index;
    }
    return size;
}

} // namespace

CodeCase::SplitOnce::SplitOnce(const QString& text) : m_text(text), m_cut(codeCaseCut(text)), m_outer(currentSplit)
{
    currentSplit = this;
}

CodeCase::SplitOnce::~SplitOnce()
{
    currentSplit = m_outer;
}

CodeCase::SplitOnce::Here::Here(const SplitOnce& split) : m_outer(currentSplit)
{
    currentSplit = &split;
}

CodeCase::SplitOnce::Here::~Here()
{
    currentSplit = m_outer;
}

void CodeCase::splitInto(const SplitOnce& split)
{
    std::call_once(split.m_split, [&split] {
        for (int part = 0; part < SplitOnce::parts; ++part)
            split.splitPart(part);
        // The stretches' words joined as one text's: the first stretch was
        // written with room for the whole text, so the second is copied in
        // after it, with the separator between two stretches that both
        // have words.
        static_assert(SplitOnce::parts == 2);
        SplitOnce::Part& first = split.m_parts[0];
        SplitOnce::Part& second = split.m_parts[1];
        const auto joined = [&](Utf16Writer SplitOnce::Part::*field, QStringView separator) {
            if (!first.firstWord)
                return (second.*field).take();
            if (second.firstWord) {
                (first.*field).append(separator);
                (first.*field).append((second.*field).written());
            }
            return (first.*field).take();
        };
        split.m_snake = joined(&SplitOnce::Part::snake, u"_");
        split.m_constant = joined(&SplitOnce::Part::constant, u"_");
        split.m_pascal = joined(&SplitOnce::Part::pascal, {});
        split.m_firstWord = first.firstWord ? first.firstWord : second.firstWord;
        for (SplitOnce::Part& part : split.m_parts) {
            part.snake = Utf16Writer();
            part.constant = Utf16Writer();
            part.pascal = Utf16Writer();
        }
    });
}

void CodeCase::SplitOnce::splitPart(int part) const
{
    Part& stretch = m_parts[size_t(part)];
    std::call_once(stretch.done, [this, part, &stretch] {
        const QStringView text = part == 0 ? QStringView(m_text).left(m_cut) : QStringView(m_text).mid(m_cut);
        // The first stretch's forms take the second's after them.
        const qsizetype expected = (part == 0 ? m_text.size() : text.size()) + 16;
        Utf16Writer& snake = stretch.snake = Utf16Writer(expected);
        Utf16Writer& constant = stretch.constant = Utf16Writer(expected);
        Utf16Writer& pascal = stretch.pascal = Utf16Writer(expected);
        // Words in the text may be read past up to its end; a word cut by
        // apostrophes is a piece of its own.
        const char16_t* const textStart = reinterpret_cast<const char16_t*>(m_text.constData());
        const char16_t* const textEnd = textStart + m_text.size();
        const auto visit = [&](QStringView word) {
            const char16_t* const start = word.utf16();
            const char16_t* const readable = start >= textStart && start < textEnd ? textEnd : start + word.size();
            if (stretch.firstWord) {
                snake.makeRoom(1);
                snake.put(u'_');
                constant.makeRoom(1);
                constant.put(u'_');
            } else {
                stretch.firstWord = word.toString();
            }
            appendThreeCases(snake, constant, pascal, word, readable);
        };
#if defined(__SSE2__)
        // Stretches of ASCII and simple units below the marks go eight
        // units at a time; the rest, from a separator before any other
        // unit, an apostrophe or a CR to a separator after it, goes word by
        // word. The cuts are where a word ends whichever way the text is
        // read: after an ASCII separator that follows no unit that joins
        // what comes after it (none does below U+0600) and comes before no
        // mark.
        const char16_t* const units = text.utf16();
        const qsizetype size = text.size();
        const auto endsWords = [units](qsizetype cut) {
            const char16_t before = units[cut - 1];
            return before < 0x80 && asciiWordClasses[before] == 0 && before != u'\r'
                && (cut < 2 || units[cut - 2] < 0x300) && units[cut] < 0x300;
        };
        const std::array<LatinWordUnit, 0x300 - 0x80>& latin = latinWordUnits();
        for (qsizetype at = 0; at < size;) {
            qsizetype special = at;
            while ((special = Utf16Runs::nextStop<0, 0x80, u'\'', u'\r'>(units, special, size)) < size
                   && units[special] >= 0x80 && units[special] < 0x300 && latin[units[special] - 0x80].simple
                   && (special + 1 == size || units[special + 1] < 0x300))
                ++special;
            qsizetype cut = special;
            while (special < size && cut > at && !endsWords(cut))
                --cut;
            if (cut > at) {
                const bool hadWords = stretch.firstWord.has_value();
                const qsizetype snakeBefore = snake.size();
                const qsizetype first = appendAsciiWords(units + at, cut - at, snake, constant, pascal, hadWords);
                if (!hadWords && first >= 0) {
                    // The first word is as long as its snake case, up to the first "_".
                    const QStringView written = snake.written().mid(snakeBefore);
                    const qsizetype length = written.indexOf(u'_');
                    stretch.firstWord = text.mid(at + first, length < 0 ? written.size() : length).toString();
                }
            }
            if (special == size)
                break;
            qsizetype end = special + 1;
            while (end < size && !endsWords(end))
                ++end;
            visitWords(text.mid(cut, end - cut), visit);
            at = end;
        }
#else
        visitWords(text, visit);
#endif
    });
}

void CodeCase::SplitOnce::split() const
{
    splitInto(*this);
}

const CodeCase::SplitOnce* CodeCase::splitOf(const QString& text)
{
    const SplitOnce* split = currentSplit;
    if (!split || split->m_text.constData() != text.constData() || split->m_text.size() != text.size())
        return nullptr;
    splitInto(*split);
    return split;
}

namespace {

// The first word in its own form, the others in the common one.
template <typename First, typename Others>
QString joinedWords(const QString& text, First first, Others others, QStringView separator)
{
    Utf16Writer result(text.size() + 16);
    bool atFirst = true;
    const auto append = [&](QStringView word) {
        if (atFirst) {
            first(result, word);
            atFirst = false;
            return;
        }
        if (separator.size() == 1) {
            result.makeRoom(1);
            result.put(separator[0].unicode());
        } else {
            result.append(separator);
        }
        others(result, word);
    };
    visitWords(text, append);
    return result.take();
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

// What the slug does with an ASCII unit: keeps it (a letter or digit) or
// ends a run with it (anything but an apostrophe).
enum SlugAsciiKind : unsigned char { slugKept = 1, slugEnds = 2 };

constexpr std::array<unsigned char, 128> slugAsciiKinds = [] {
    std::array<unsigned char, 128> kinds{};
    for (char16_t unit = 0; unit < 128; ++unit) {
        if (isAsciiLetterOrDigit(unit))
            kinds[unit] = slugKept;
        else if (unit != u'\'')
            kinds[unit] = slugEnds;
    }
    return kinds;
}();

// Runs of ASCII letters and digits joined by "-", written as the text comes
// in; apostrophes vanish without ending a run, anything else ends it.
class SlugWriter {
public:
    explicit SlugWriter(qsizetype expected) : m_slug(expected) {}

    // Room for `units` more units to be fed one by one.
    void makeRoom(qsizetype units) { m_slug.makeRoom(2 * units); }
    // One unit, after room was made for it.
    void put(char16_t unit)
    {
        if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
            if (m_dashDue)
                m_slug.put(u'-');
            m_slug.put(unit);
            m_inRun = true;
            m_dashDue = false;
        } else if (unit != u'\'' && unit != u'\u2019' && m_inRun) {
            m_inRun = false;
            m_dashDue = true;
        }
    }
    void feed(QStringView text)
    {
        makeRoom(text.size());
        for (const QChar character : text)
            put(character.unicode());
    }
    // `count` units of ASCII that end in white space or end the text,
    // lower-cased. With SSE2, eight at a time, the last few with white space
    // after them: each run of letters and digits in a group is copied whole
    // from the group lower-cased; a group with an apostrophe goes unit by
    // unit. Elsewhere without a branch per unit: a dash and the unit are put
    // down each time and kept only where they belong.
    void feedAscii(const char16_t* units, qsizetype count)
    {
        // A dash only ever stands for a unit dropped before it, and a
        // group may write eight units past what it keeps.
        m_slug.makeRoom(count + 16);
        char16_t* at = m_slug.cursor();
        unsigned inRun = m_inRun;
        unsigned dashDue = m_dashDue;
        const auto feedOne = [&](char16_t unit) {
            const unsigned char kind = slugAsciiKinds[unit];
            const unsigned kept = kind & slugKept;
            const unsigned ends = (kind >> 1) & 1;
            at[0] = u'-';
            at += dashDue & kept;
            at[0] = char16_t(unit - u'A') < 26 ? char16_t(unit + 32) : unit;
            at += kept;
            dashDue = (dashDue | (inRun & ends)) & ~kept;
            inRun = kept | (inRun & ~ends);
        };
        qsizetype index = 0;
#if defined(__SSE2__)
        const __m128i apostrophe = _mm_set1_epi16(short(u'\''));
        alignas(16) char16_t lowered[16] = {};
        alignas(16) char16_t padded[8];
        for (; index < count; index += 8) {
            const char16_t* from = units + index;
            if (index + 8 > count) {
                // The last few units, with white space after them: the
                // stretch ends in white space or ends the text, so more of
                // it changes nothing.
                std::fill(std::begin(padded), std::end(padded), u' ');
                std::memcpy(padded, from, size_t(count - index) * sizeof(char16_t));
                from = padded;
            }
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(group, apostrophe))) {
                for (qsizetype part = 0; part < 8; ++part)
                    feedOne(from[part]);
                continue;
            }
            const __m128i low = Utf16Runs::asciiLowered(group);
            unsigned kept = Utf16Runs::laneBits(
                _mm_or_si128(Utf16Runs::lanesInRange(low, u'a', 26), Utf16Runs::lanesInRange(low, u'0', 10)));
            _mm_store_si128(reinterpret_cast<__m128i*>(lowered), low);
            unsigned position = 0;
            while (kept) {
                const unsigned start = unsigned(__builtin_ctz(kept));
                const unsigned end = start + unsigned(__builtin_ctz(~(kept >> start)));
                if (start > position) {
                    dashDue |= inRun;
                    inRun = 0;
                }
                at[0] = u'-';
                at += dashDue;
                std::memcpy(at, lowered + start, 16);
                at += end - start;
                inRun = 1;
                dashDue = 0;
                kept &= ~((1u << end) - 1);
                position = end;
            }
            if (position < 8) {
                dashDue |= inRun;
                inRun = 0;
            }
        }
#endif
        for (; index < count; ++index)
            feedOne(units[index]);
        m_slug.moveTo(at);
        m_inRun = inRun;
        m_dashDue = dashDue;
    }
    QString take() { return m_slug.take(); }

private:
    Utf16Writer m_slug;
    bool m_inRun = false;
    bool m_dashDue = false;
};

// Transliterating a long text in one piece is quadratic (each replacement
// moves the rest of the buffer), so it goes a word at a time, each distinct
// word once. Words end at ASCII white space, which every transliteration
// keeps as it is. ASCII goes straight to the slug, lower-cased; at the first
// unit beyond it, the slug goes back to the start of the word and takes the
// word transliterated whole. False when the transliterator could not be made.
bool sluggedByWord(const QString& text, SlugWriter& slug)
{
    constexpr qsizetype longest = 2048;
    const QStringView view(text);
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    QHash<QStringView, QString> seen;
    for (qsizetype index = 0; index < size;) {
        // The ASCII up to the word that holds the next unit beyond it goes
        // straight in; that word, from white space to white space, is
        // transliterated whole.
        const qsizetype beyond = Utf16Runs::nextStop<0, 0x80>(units, index, size);
        qsizetype wordStart = beyond;
        while (beyond < size && wordStart > index && !isAsciiSpace(QChar(units[wordStart - 1])))
            --wordStart;
        slug.feedAscii(units + index, wordStart - index);
        if (beyond == size)
            break;
        qsizetype end = beyond;
        while (end < size && !isAsciiSpace(QChar(units[end])))
            ++end;
        const QStringView run = view.mid(wordStart, end - wordStart);
        index = end;
        if (const auto known = seen.constFind(run); known != seen.cend()) {
            slug.feed(*known);
        } else {
            QString word;
            for (qsizetype start = 0; start < run.size();) {
                const qsizetype stop = pieceEnd(run, start, run.size(), longest);
                const std::optional<QString> piece = transliterated(run.mid(start, stop - start).toString());
                if (!piece)
                    return false;
                word += *piece;
                start = stop;
            }
            slug.feed(word);
            if (run.size() <= longest)
                seen.insert(run, word);
        }
    }
    return true;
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

namespace {

// Lambdas, so that each style's join is compiled with its forms inline.
const auto joinLowered = [](Utf16Writer& out, QStringView word) { appendLowered(out, word); };
const auto joinUppered = [](Utf16Writer& out, QStringView word) { appendUppered(out, word); };
const auto joinCapitalised = [](Utf16Writer& out, QStringView word) { appendCapitalised(out, word); };

} // namespace

QString CodeCase::convert(const QString& text) const
{
    if (m_style == Style::slug)
        return slug(text);
    if (const SplitOnce* split = splitOf(text))
        return convertSplit(*split);
    switch (m_style) {
    case Style::camel: return joinedWords(text, joinLowered, joinCapitalised, {});
    case Style::pascal: return joinedWords(text, joinCapitalised, joinCapitalised, {});
    case Style::snake: return joinedWords(text, joinLowered, joinLowered, u"_");
    case Style::kebab: return joinedWords(text, joinLowered, joinLowered, u"-");
    case Style::constant: return joinedWords(text, joinUppered, joinUppered, u"_");
    case Style::slug: break;
    }
    return {};
}

// No word holds "_" and no letter lower-cases to one, so kebab case is snake
// case with each "_" a "-". Camel case differs from Pascal case only in its
// first word.
QString CodeCase::convertSplit(const SplitOnce& split) const
{
    switch (m_style) {
    case Style::snake: return split.m_snake;
    case Style::kebab: {
        const QString& snakeCase = split.m_snake;
        QString kebab(snakeCase.size(), Qt::Uninitialized);
        const char16_t* const from = reinterpret_cast<const char16_t*>(snakeCase.constData());
        char16_t* const to = reinterpret_cast<char16_t*>(kebab.data());
        for (qsizetype index = 0; index < snakeCase.size(); ++index)
            to[index] = from[index] == u'_' ? u'-' : from[index];
        return kebab;
    }
    case Style::pascal: return split.m_pascal;
    case Style::camel: {
        if (!split.m_firstWord)
            return {};
        Utf16Writer first;
        appendCapitalised(first, *split.m_firstWord);
        Utf16Writer camel(split.m_pascal.size() + 16);
        appendLowered(camel, *split.m_firstWord);
        camel.append(QStringView(split.m_pascal).mid(first.size()));
        return camel.take();
    }
    case Style::constant: return split.m_constant;
    case Style::slug: break;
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
    // Transliteration gives lower-case ASCII (no other unit is a letter or
    // digit there); without a transliterator, Qt's lower case will do.
    // As much as feeding the whole text as ASCII asks for: words beyond it
    // mostly keep their length, and the separators dropped leave room.
    SlugWriter slug(text.size() + 16);
    if (sluggedByWord(text, slug))
        return slug.take();
    SlugWriter lowered(2 * text.size() + 8);
    lowered.feed(TextCase::lower(text));
    return lowered.take();
}

} // namespace Base
