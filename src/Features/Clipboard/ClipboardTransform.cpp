#include "Features/Clipboard/ClipboardTransform.h"

#include "Base/Text/CanonicalText.h"
#include "Base/Text/JsonFormatter.h"
#include "Base/Text/TextCase.h"
#include "Base/Text/Utf16Runs.h"
#include "Base/Text/Utf8Once.h"
#include "Features/Clipboard/LenientBase64.h"
#include "Features/Clipboard/StrictUtf8.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace Features::Clipboard {

namespace {

using Kind = ClipboardTransform::Kind;

struct TransformRow {
    Kind kind;
    const char16_t* rawValue;
    const char16_t* title;
};

constexpr std::array transformRows{
    TransformRow{Kind::formatJSON, u"formatJSON", u"Format JSON"},
    TransformRow{Kind::minifyJSON, u"minifyJSON", u"Minify JSON"},
    TransformRow{Kind::jsonString, u"jsonString", u"Quote as a JSON string"},
    TransformRow{Kind::removeWhitespace, u"removeWhitespace", u"Remove whitespace"},
    TransformRow{Kind::lowercase, u"lowercase", u"Lowercase"},
    TransformRow{Kind::uppercase, u"uppercase", u"Uppercase"},
    TransformRow{Kind::urlEncode, u"urlEncode", u"URL encode"},
    TransformRow{Kind::urlDecode, u"urlDecode", u"URL decode"},
    TransformRow{Kind::base64Encode, u"base64Encode", u"Base64 encode"},
    TransformRow{Kind::base64Decode, u"base64Decode", u"Base64 decode"},
    TransformRow{Kind::escapeHTML, u"escapeHTML", u"Escape HTML"},
    TransformRow{Kind::camelCase, u"camelCase", u"camelCase"},
    TransformRow{Kind::pascalCase, u"pascalCase", u"PascalCase"},
    TransformRow{Kind::snakeCase, u"snakeCase", u"snake_case"},
    TransformRow{Kind::kebabCase, u"kebabCase", u"kebab-case"},
    TransformRow{Kind::constantCase, u"constantCase", u"CONSTANT_CASE"},
    TransformRow{Kind::slug, u"slug", u"URL slug"},
};

const TransformRow& transformRowOf(Kind kind)
{
    return transformRows[size_t(kind)];
}

// Whether the first character past JSON's white space can begin a value: a
// text that cannot is refused without being converted whole.
bool mayBeJson(const QString& text)
{
    for (const QChar character : text) {
        switch (character.unicode()) {
        case u' ': case u'\t': case u'\n': case u'\r':
            continue;
        case u'"': case u'[': case u'{': case u't': case u'f': case u'n': case u'-':
            return true;
        default:
            return character.unicode() >= u'0' && character.unicode() <= u'9';
        }
    }
    return false;
}

std::optional<QString> reformattedJson(const QString& text, bool pretty)
{
    if (!mayBeJson(text))
        return std::nullopt;
    const QByteArray utf8 = Base::Utf8Once::of(text);
    const Base::JsonFormatter::Printed printed = Base::JsonFormatter::reformatUtf8(QByteArrayView(utf8), pretty);
    const auto* bytes = std::get_if<QByteArray>(&printed);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

QString quotedAsJsonString(const QString& text)
{
    return Base::JsonFormatter::quotedString(text);
}

bool isWhiteSpaceUnit(char16_t unit)
{
    // Below U+0300 only U+0085 and U+00A0 are white space beyond ASCII.
    return unit < 0x80 ? unit == u' ' || (unit >= u'\t' && unit <= u'\r')
        : unit < 0x300 ? unit == 0x85 || unit == 0xA0
                       : QChar::isSpace(char32_t(unit));
}

// Eight units at a time: ASCII white space is found by compares, and each
// unit is written and kept or overwritten by the next, with no branch per unit.
QString withoutWhitespace(const QString& text)
{
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    QString kept(size, Qt::Uninitialized);
    char16_t* target = reinterpret_cast<char16_t*>(kept.data());
    qsizetype index = 0;
#if defined(__SSE2__)
    for (; index + 8 <= size; index += 8) {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + index));
        const __m128i controls = Base::Utf16Runs::lanesInRange(group, u'\t', u'\r' - u'\t' + 1);
        unsigned dropped =
            Base::Utf16Runs::laneBits(_mm_or_si128(controls, _mm_cmpeq_epi16(group, _mm_set1_epi16(u' '))));
        const unsigned ascii = Base::Utf16Runs::laneBits(Base::Utf16Runs::asciiLanes(group));
        for (unsigned beyond = ~ascii & 0xFF; beyond; beyond &= beyond - 1) {
            const unsigned lane = unsigned(__builtin_ctz(beyond));
            dropped |= unsigned(isWhiteSpaceUnit(units[index + lane])) << lane;
        }
        for (unsigned lane = 0; lane < 8; ++lane) {
            *target = units[index + lane];
            target += ((dropped >> lane) & 1) ^ 1;
        }
    }
#endif
    for (; index < size; ++index) {
        *target = units[index];
        target += !isWhiteSpaceUnit(units[index]);
    }
    kept.truncate(target - reinterpret_cast<const char16_t*>(kept.constData()));
    return kept;
}

// Base64 of the text's UTF-8 written straight into the text it gives: each
// three bytes are two twelve-bit halves, each half two characters from one
// table.
constexpr char16_t base64Alphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

QString base64OfUtf8(const QString& text)
{
    static constexpr const char16_t* alphabet = base64Alphabet;
    static const std::array<char16_t, 2 * 4096> pairs = [] {
        std::array<char16_t, 2 * 4096> made{};
        for (int half = 0; half < 4096; ++half) {
            made[size_t(2 * half)] = alphabet[half >> 6];
            made[size_t(2 * half + 1)] = alphabet[half & 63];
        }
        return made;
    }();
    const QByteArray utf8 = Base::Utf8Once::of(text);
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.constData());
    const qsizetype size = utf8.size();
    QString encoded((size + 2) / 3 * 4, Qt::Uninitialized);
    char16_t* target = reinterpret_cast<char16_t*>(encoded.data());
    qsizetype index = 0;
    for (; index + 3 <= size; index += 3) {
        const unsigned bits = unsigned(bytes[index]) << 16 | unsigned(bytes[index + 1]) << 8 | bytes[index + 2];
        std::memcpy(target, &pairs[2 * (bits >> 12)], 2 * sizeof(char16_t));
        std::memcpy(target + 2, &pairs[2 * (bits & 0xFFF)], 2 * sizeof(char16_t));
        target += 4;
    }
    if (index < size) {
        const unsigned bits = unsigned(bytes[index]) << 16 | (index + 1 < size ? unsigned(bytes[index + 1]) << 8 : 0);
        target[0] = alphabet[bits >> 18];
        target[1] = alphabet[(bits >> 12) & 63];
        target[2] = index + 1 < size ? alphabet[(bits >> 6) & 63] : u'=';
        target[3] = u'=';
    }
    return encoded;
}

bool staysUnencoded(char32_t scalar)
{
    if (scalar == U'-' || scalar == U'.' || scalar == U'_' || scalar == U'~')
        return true;
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// The UTF-8 bytes of a scalar.
int utf8Bytes(char32_t scalar, unsigned char (&bytes)[4])
{
    if (scalar < 0x80) {
        bytes[0] = static_cast<unsigned char>(scalar);
        return 1;
    }
    if (scalar < 0x800) {
        bytes[0] = static_cast<unsigned char>(0xC0 | (scalar >> 6));
        bytes[1] = static_cast<unsigned char>(0x80 | (scalar & 0x3F));
        return 2;
    }
    if (scalar < 0x10000) {
        bytes[0] = static_cast<unsigned char>(0xE0 | (scalar >> 12));
        bytes[1] = static_cast<unsigned char>(0x80 | ((scalar >> 6) & 0x3F));
        bytes[2] = static_cast<unsigned char>(0x80 | (scalar & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<unsigned char>(0xF0 | (scalar >> 18));
    bytes[1] = static_cast<unsigned char>(0x80 | ((scalar >> 12) & 0x3F));
    bytes[2] = static_cast<unsigned char>(0x80 | ((scalar >> 6) & 0x3F));
    bytes[3] = static_cast<unsigned char>(0x80 | (scalar & 0x3F));
    return 4;
}

// ASCII letters and digits and "-._~": the ASCII that stays unencoded.
constexpr std::array<bool, 128> unreservedAscii = [] {
    std::array<bool, 128> unreserved{};
    for (char16_t unit = 0; unit < 128; ++unit)
        unreserved[unit] = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z')
            || (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == u'.' || unit == u'_' || unit == u'~';
    return unreserved;
}();

// What each unit below U+0800 (no surrogate among them) becomes, padded to
// eight units so that one copy of sixteen bytes writes any of them.
struct PercentEncodedUnit {
    char16_t units[7];
    unsigned char size;
};

constexpr char16_t percentTableEnd = 0x800;

const std::array<PercentEncodedUnit, percentTableEnd>& percentEncodedUnits()
{
    static const std::array<PercentEncodedUnit, percentTableEnd> table = [] {
        static constexpr char16_t hex[] = u"0123456789ABCDEF";
        std::array<PercentEncodedUnit, percentTableEnd> made{};
        for (char16_t unit = 0; unit < percentTableEnd; ++unit) {
            PercentEncodedUnit& entry = made[unit];
            if (unit < 0x80 ? unreservedAscii[unit] : staysUnencoded(unit)) {
                entry.units[0] = unit;
                entry.size = 1;
                continue;
            }
            unsigned char bytes[4];
            const int count = utf8Bytes(unit, bytes);
            for (int byte = 0; byte < count; ++byte) {
                entry.units[3 * byte] = u'%';
                entry.units[3 * byte + 1] = hex[bytes[byte] >> 4];
                entry.units[3 * byte + 2] = hex[bytes[byte] & 0xF];
            }
            entry.size = static_cast<unsigned char>(3 * count);
        }
        return made;
    }();
    return table;
}

// Letters, marks and digits of every script stay as they are; each UTF-8 byte
// of anything else becomes %XX in upper-case hexadecimal. A lone surrogate
// has no bytes to encode. The length is counted first, so the text is
// written once into its own buffer. Units below U+0800 come from a table,
// without a branch on what they are.
std::optional<QString> percentEncoded(const QString& text)
{
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    const std::array<PercentEncodedUnit, percentTableEnd>& table = percentEncodedUnits();
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // The scalar at `index` and its code units; nothing for a lone surrogate.
    const auto scalarAt = [units, size](qsizetype index, qsizetype& count) -> std::optional<char32_t> {
        const QChar unit(units[index]);
        count = 1;
        if (unit.isHighSurrogate() && index + 1 < size && QChar::isLowSurrogate(units[index + 1])) {
            count = 2;
            return QChar::surrogateToUcs4(unit, QChar(units[index + 1]));
        }
        if (unit.isSurrogate())
            return std::nullopt;
        return char32_t(unit.unicode());
    };
    qsizetype length = 0;
    for (qsizetype index = 0; index < size;) {
        const char16_t unit = units[index];
        if (unit < percentTableEnd) {
            length += table[unit].size;
            ++index;
            continue;
        }
        qsizetype count = 1;
        const std::optional<char32_t> scalar = scalarAt(index, count);
        if (!scalar)
            return std::nullopt;
        unsigned char bytes[4];
        length += staysUnencoded(*scalar) ? count : 3 * utf8Bytes(*scalar, bytes);
        index += count;
    }
    // Eight units to spare: a unit from the table writes eight whatever it keeps.
    QString encoded(length + 8, Qt::Uninitialized);
    char16_t* target = reinterpret_cast<char16_t*>(encoded.data());
    for (qsizetype index = 0; index < size;) {
        const char16_t unit = units[index];
        if (unit < percentTableEnd) {
            const PercentEncodedUnit& entry = table[unit];
            std::memcpy(target, &entry, sizeof entry);
            target += entry.size;
            ++index;
            continue;
        }
        qsizetype count = 1;
        const char32_t scalar = *scalarAt(index, count);
        if (staysUnencoded(scalar)) {
            for (qsizetype part = 0; part < count; ++part)
                *target++ = units[index + part];
        } else {
            unsigned char bytes[4];
            const int byteCount = utf8Bytes(scalar, bytes);
            for (int byte = 0; byte < byteCount; ++byte) {
                target[0] = u'%';
                target[1] = hex[bytes[byte] >> 4];
                target[2] = hex[bytes[byte] & 0xF];
                target += 3;
            }
        }
        index += count;
    }
    encoded.truncate(length);
    return encoded;
}

std::optional<int> percentHexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return std::nullopt;
}

// Every "%" must start two hex digits, and the bytes must be UTF-8.
// Whether reading the text's UTF-8 back gives the text: true unless it
// starts with a byte order mark (the reading drops it) or holds a lone
// surrogate (written as "?").
bool readsBackAsItself(const QString& text)
{
    if (text.startsWith(QChar(0xFEFF)))
        return false;
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    // Units from the surrogates on are found eight at a time.
    for (qsizetype index = 0; (index = Base::Utf16Runs::nextStop<0, 0xD800>(units, index, size)) < size; ++index) {
        if (!QChar::isSurrogate(units[index]))
            continue;
        if (!QChar::isHighSurrogate(units[index]) || index + 1 == size || !QChar::isLowSurrogate(units[index + 1]))
            return false;
        ++index;
    }
    return true;
}

std::optional<QString> percentDecoded(const QString& text)
{
    // Nothing to decode: the text is its own result, without a round trip through UTF-8.
    if (!text.contains(u'%') && readsBackAsItself(text))
        return text;
    const QByteArray bytes = text.toUtf8();
    qsizetype escape = bytes.indexOf('%');
    if (escape < 0)
        return StrictUtf8::text(bytes);
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '%') {
            escape = bytes.indexOf('%', i);
            const qsizetype runEnd = escape < 0 ? bytes.size() : escape;
            decoded.append(QByteArrayView(bytes).sliced(i, runEnd - i));
            i = runEnd - 1;
            continue;
        }
        const auto high = i + 1 < bytes.size() ? percentHexValue(bytes[i + 1]) : std::nullopt;
        const auto low = i + 2 < bytes.size() ? percentHexValue(bytes[i + 2]) : std::nullopt;
        if (!high || !low)
            return std::nullopt;
        decoded.append(char(*high * 16 + *low));
        i += 2;
    }
    return StrictUtf8::text(decoded);
}

constexpr const char16_t* htmlEscapeOf(char16_t unit)
{
    switch (unit) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'\'': return u"&#39;";
    default: return nullptr;
    }
}

// How many units each ASCII character's escape adds.
constexpr std::array<unsigned char, 128> htmlEscapeGrowth = [] {
    std::array<unsigned char, 128> growth{};
    for (char16_t unit = 0; unit < 128; ++unit) {
        if (const char16_t* escape = htmlEscapeOf(unit))
            growth[unit] = static_cast<unsigned char>(std::char_traits<char16_t>::length(escape) - 1);
    }
    return growth;
}();

// The units HTML escapes, found eight at a time; runs between them are copied whole.
qsizetype nextHtmlEscape(const char16_t* units, qsizetype from, qsizetype size)
{
    return Base::Utf16Runs::nextStop<0, 0, u'&', u'<', u'>', u'"', u'\''>(units, from, size);
}

QString escapedForHtml(const QString& text)
{
    const char16_t* const units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype length = size;
    for (qsizetype index = nextHtmlEscape(units, 0, size); index < size;
         index = nextHtmlEscape(units, index + 1, size))
        length += htmlEscapeGrowth[units[index]];
    if (length == size)
        return text;
    QString escaped(length, Qt::Uninitialized);
    char16_t* target = reinterpret_cast<char16_t*>(escaped.data());
    // Every unit writes at least one, so a group of eight fits.
    for (qsizetype index = 0; index < size;) {
        const qsizetype stop =
            Base::Utf16Runs::copyToStop<0, 0, u'&', u'<', u'>', u'"', u'\''>(units, index, size, target);
        if (stop == size)
            break;
        for (const char16_t* escape = htmlEscapeOf(units[stop]); *escape;)
            *target++ = *escape++;
        index = stop + 1;
    }
    return escaped;
}

std::optional<QString> inCodeCase(const QString& text, Base::CodeCase codeCase)
{
    QString converted = codeCase.convert(text);
    if (converted.isEmpty())
        return std::nullopt;
    return converted;
}

} // namespace

const QList<ClipboardTransform>& ClipboardTransform::allCases()
{
    static const QList<ClipboardTransform> transforms = [] {
        QList<ClipboardTransform> all;
        for (const TransformRow& row : transformRows)
            all.append(row.kind);
        return all;
    }();
    return transforms;
}

const QList<ClipboardTransform::Group>& ClipboardTransform::groups()
{
    static const QList<Group> layout{
        {QStringLiteral("JSON"), {Kind::formatJSON, Kind::minifyJSON, Kind::jsonString}},
        {QStringLiteral("Encoding"),
            {Kind::base64Encode, Kind::base64Decode, Kind::urlEncode, Kind::urlDecode, Kind::escapeHTML}},
        {QStringLiteral("Text"), {Kind::lowercase, Kind::uppercase, Kind::removeWhitespace}},
        {QStringLiteral("Code"),
            {Kind::camelCase, Kind::pascalCase, Kind::snakeCase, Kind::kebabCase, Kind::constantCase, Kind::slug}},
    };
    return layout;
}

std::optional<ClipboardTransform> ClipboardTransform::fromRawValue(const QString& rawValue)
{
    for (const TransformRow& row : transformRows) {
        if (rawValue == QStringView(row.rawValue))
            return ClipboardTransform(row.kind);
    }
    return std::nullopt;
}

QString ClipboardTransform::rawValue() const
{
    return QString::fromUtf16(transformRowOf(m_kind).rawValue);
}

QString ClipboardTransform::title() const
{
    return QString::fromUtf16(transformRowOf(m_kind).title);
}

std::optional<Base::CodeCase> ClipboardTransform::codeCase() const
{
    using Style = Base::CodeCase::Style;
    switch (m_kind) {
    case Kind::camelCase:
        return Base::CodeCase(Style::camel);
    case Kind::pascalCase:
        return Base::CodeCase(Style::pascal);
    case Kind::snakeCase:
        return Base::CodeCase(Style::snake);
    case Kind::kebabCase:
        return Base::CodeCase(Style::kebab);
    case Kind::constantCase:
        return Base::CodeCase(Style::constant);
    case Kind::slug:
        return Base::CodeCase(Style::slug);
    default:
        return std::nullopt;
    }
}

std::optional<QString> ClipboardTransform::base64Decoded(const QString& text)
{
    return LenientBase64::decoded(text);
}

// The transform's text before the comparison with its input; nothing when the
// input is not valid for it.
std::optional<QString> ClipboardTransform::rewritten(const QString& text) const
{
    switch (m_kind) {
    case Kind::formatJSON:
        return reformattedJson(text, true);
    case Kind::minifyJSON:
        return reformattedJson(text, false);
    case Kind::jsonString:
        return quotedAsJsonString(text);
    case Kind::removeWhitespace:
        return withoutWhitespace(text);
    case Kind::lowercase:
        return Base::TextCase::lower(text);
    case Kind::uppercase:
        return Base::TextCase::upper(text);
    case Kind::urlEncode:
        return percentEncoded(text);
    case Kind::urlDecode:
        return percentDecoded(text);
    case Kind::base64Encode:
        return base64OfUtf8(text);
    case Kind::base64Decode:
        return base64Decoded(text);
    case Kind::escapeHTML:
        return escapedForHtml(text);
    default:
        return inCodeCase(text, *codeCase());
    }
}

ClipboardTransform::Outcome ClipboardTransform::outcome(const QString& text) const
{
    const std::optional<QString> candidate = rewritten(text);
    if (!candidate) {
        // Percent encoding has no invalid input a person could fix: a text it
        // cannot encode is left as it is.
        return {m_kind == Kind::urlEncode ? Outcome::Kind::unchanged : Outcome::Kind::invalid, QString()};
    }
    // A JSON string literal and decoded Base64 are given even when equal.
    const bool givenWhenEqual = m_kind == Kind::jsonString || m_kind == Kind::base64Decode;
    if (givenWhenEqual || !Base::CanonicalText::equal(*candidate, text))
        return {Outcome::Kind::changed, *candidate};
    return {Outcome::Kind::unchanged, QString()};
}

std::optional<QString> ClipboardTransform::apply(const QString& text) const
{
    Outcome result = outcome(text);
    if (result.kind != Outcome::Kind::changed)
        return std::nullopt;
    return std::move(result.text);
}

std::optional<QString> ClipboardTransform::failureDetail(const QString& text) const
{
    if (m_kind != Kind::formatJSON && m_kind != Kind::minifyJSON)
        return std::nullopt;
    const Base::JsonFormatter::Parsed parsed = Base::JsonFormatter::parse(text);
    if (const auto* failure = std::get_if<Base::JsonFormatter::Failure>(&parsed))
        return failure->description();
    return std::nullopt;
}

} // namespace Features::Clipboard
