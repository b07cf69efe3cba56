#include "Base/Text/JsonFormatter.h"

#include "Base/Text/JsonPieces.h"
#include "Base/Text/Utf16Runs.h"
#include "Base/Threads/ParallelEach.h"

#include <QChar>
#include <QIODevice>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Base {

namespace {

struct DecodedScalar {
    char32_t value;
    int length;
};

constexpr char32_t replacementScalar = 0xFFFD;

bool isUtf8ContinuationByte(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// One scalar of possibly broken UTF-8; a broken sequence reads as U+FFFD one
// byte long, so a walk over the bytes never skips a byte that starts a token.
DecodedScalar decodeJsonScalar(const char* at, const char* end)
{
    const auto lead = static_cast<unsigned char>(*at);
    if (lead < 0x80)
        return {lead, 1};
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        return {replacementScalar, 1};
    }
    if (end - at < length)
        return {replacementScalar, 1};
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        if (!isUtf8ContinuationByte(byte))
            return {replacementScalar, 1};
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return {replacementScalar, 1};
    return {value, length};
}

void appendUtf8Scalar(std::string& out, char32_t scalar)
{
    if (scalar < 0x80) {
        out += char(scalar);
    } else if (scalar < 0x800) {
        out += char(0xC0 | (scalar >> 6));
        out += char(0x80 | (scalar & 0x3F));
    } else if (scalar < 0x10000) {
        out += char(0xE0 | (scalar >> 12));
        out += char(0x80 | ((scalar >> 6) & 0x3F));
        out += char(0x80 | (scalar & 0x3F));
    } else {
        out += char(0xF0 | (scalar >> 18));
        out += char(0x80 | ((scalar >> 12) & 0x3F));
        out += char(0x80 | ((scalar >> 6) & 0x3F));
        out += char(0x80 | (scalar & 0x3F));
    }
}

QString jsonScalarText(char32_t scalar)
{
    return QString::fromUcs4(&scalar, 1);
}

// What a byte is inside a string, looked up rather than compared: most bytes
// are plain text, and the scan of a string stops only at the others.
enum class StringByte : unsigned char { plain, quote, backslash, control, beyondAscii };

constexpr std::array<StringByte, 256> stringByteTable()
{
    std::array<StringByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        table[size_t(byte)] = byte < 0x20   ? StringByte::control
                              : byte >= 0x80 ? StringByte::beyondAscii
                              : byte == '"'  ? StringByte::quote
                              : byte == '\\' ? StringByte::backslash
                                              : StringByte::plain;
    }
    return table;
}

constexpr std::array<StringByte, 256> stringBytes = stringByteTable();

inline StringByte stringByte(char byte)
{
    return stringBytes[static_cast<unsigned char>(byte)];
}

// Where a run of bytes that a string takes as they stand ends: at a quote, a
// backslash or a control character, and also at any byte beyond ASCII unless
// `passBeyondAscii`. Sixteen bytes at a time while there are sixteen.
template <bool passBeyondAscii>
[[gnu::always_inline]] inline const char* endOfPlainRun(const char* at, const char* end)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i stops = _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash));
        if constexpr (passBeyondAscii) {
            const __m128i lastControl = _mm_set1_epi8(0x1F);
            stops = _mm_or_si128(stops, _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes));
        } else {
            // Signed, so every byte from 0x80 up counts as below the space.
            stops = _mm_or_si128(stops, _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
        }
        if (const int found = _mm_movemask_epi8(stops))
            return at + __builtin_ctz(unsigned(found));
        at += 16;
    }
#endif
    for (; at != end; ++at) {
        const StringByte kind = stringByte(*at);
        if (kind != StringByte::plain && !(passBeyondAscii && kind == StringByte::beyondAscii))
            break;
    }
    return at;
}

// Valid UTF-8 throughout, ASCII taken eight bytes at a time.
bool isWholeUtf8(const char* at, const char* end)
{
    while (at != end) {
        if (end - at >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(*at) < 0x80) {
            ++at;
            continue;
        }
        const DecodedScalar scalar = decodeJsonScalar(at, end);
        if (scalar.value == replacementScalar && scalar.length == 1)
            return false;
        at += scalar.length;
    }
    return true;
}

// Space and line breaks are rare beside tokens in most documents: anything
// above the space is not space, one comparison.
[[gnu::always_inline]] inline bool isJsonSpace(char byte)
{
    return static_cast<unsigned char>(byte) <= ' '
        && (byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t');
}

bool isJsonDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

std::optional<int> jsonHexDigitValue(char32_t scalar)
{
    if (scalar >= '0' && scalar <= '9')
        return int(scalar - '0');
    if (scalar >= 'a' && scalar <= 'f')
        return int(scalar - 'a' + 10);
    if (scalar >= 'A' && scalar <= 'F')
        return int(scalar - 'A' + 10);
    return std::nullopt;
}

// The full-width forms count as hex digits to a reader that takes any
// "hexadecimal digit", though no escape may be written with them.
bool isFullWidthHexDigit(char32_t scalar)
{
    return (scalar >= 0xFF10 && scalar <= 0xFF19) || (scalar >= 0xFF21 && scalar <= 0xFF26)
        || (scalar >= 0xFF41 && scalar <= 0xFF46);
}

// A string's UTF-8 with its escapes resolved. Without escapes it is the
// text as written, quotes on either side; `ascii` when it has no byte beyond.
struct JsonStringBytes {
    const char* data;
    qsizetype size;
    bool escaped;
    bool ascii;
};

// Recursive descent over the bytes, telling a handler what it reads (a tree
// builder or a printer). Each step returns false once a failure is recorded;
// the first failure stands.
template <typename Handler>
class JsonByteParser {
public:
    JsonByteParser(const char* begin, const char* end, Handler& handler)
        : m_begin(begin), m_at(begin), m_end(end), m_handler(handler)
    {
    }

    std::optional<JsonFormatter::Failure> parseDocument()
    {
        skipSpace();
        if (m_at == m_end)
            return failureAt(m_end, QStringLiteral("Nothing to parse"));
        if (!parseValue(0))
            return failure();
        skipSpace();
        if (m_at != m_end)
            return failureAt(m_at, QStringLiteral("Unexpected text after the end of the value"));
        return std::nullopt;
    }

    // One piece of a document cut after commas (JsonPieces). The first
    // starts at the document's start; a later one inside the containers
    // `open`, just after a comma of the innermost. A piece that is not the
    // last stops at its end, which must come just after a comma; the open
    // containers there are openAtStop(). Any failure only says the piece
    // does not read as cut.
    bool parsePiece(const QByteArray& open, bool last)
    {
        m_stopsAtEnd = !last;
        if (open.isEmpty()) {
            skipSpace();
            if (m_at == m_end || !parseValue(0))
                return m_stopped;
        }
        for (qsizetype level = open.size(); level-- > 0;) {
            const int depth = int(level) + 1;
            const bool atItem = level + 1 == open.size();
            const bool closed = open[level] == '[' ? parseItems(depth, atItem) : parseMembers(depth, atItem);
            if (!closed) {
                if (m_stopped)
                    m_openAtStop.prepend(open.first(level + 1));
                return m_stopped;
            }
        }
        skipSpace();
        return last && m_at == m_end;
    }

    const QByteArray& openAtStop() const { return m_openAtStop; }

private:
    bool fail(const char* at, QString message)
    {
        m_failedAt = at;
        m_message = std::move(message);
        return false;
    }

    JsonFormatter::Failure failureAt(const char* at, QString message)
    {
        fail(at, std::move(message));
        return failure();
    }

    // Line and column of the failure, in scalars, counted only now.
    JsonFormatter::Failure failure() const
    {
        const qsizetype offset = m_failedAt - m_begin;
        const qsizetype lines = std::count(m_begin, m_failedAt, '\n');
        const char* lineStart = m_begin;
        for (const char* at = m_failedAt; at != m_begin; --at) {
            if (at[-1] == '\n') {
                lineStart = at;
                break;
            }
        }
        qsizetype column = 1;
        for (const char* at = lineStart; at < m_begin + offset; at += decodeJsonScalar(at, m_end).length)
            ++column;
        return {m_message, lines + 1, column};
    }

    [[gnu::always_inline]] void skipSpace()
    {
        while (m_at != m_end && isJsonSpace(*m_at))
            ++m_at;
    }

    bool parseValue(int depth)
    {
        skipSpace();
        if (m_at == m_end)
            return fail(m_end, QStringLiteral("Expected a value"));
        switch (*m_at) {
        case '"':
            return parseString(false);
        case '[':
            return parseArray(depth + 1);
        case '{':
            return parseObject(depth + 1);
        case 't':
        case 'f':
        case 'n':
            return parseLiteral();
        default:
            if (*m_at == '-' || isJsonDigit(*m_at))
                return parseNumber();
            return fail(m_at, QStringLiteral("Unexpected character ") + describedScalar(m_at));
        }
    }

    QString describedScalar(const char* at) const
    {
        const char32_t scalar = decodeJsonScalar(at, m_end).value;
        if (QChar::isSpace(scalar))
            return QStringLiteral("whitespace");
        return u'"' + jsonScalarText(scalar) + u'"';
    }

    bool enterNesting(int depth)
    {
        if (depth > JsonFormatter::deepestNesting)
            return fail(m_at, QStringLiteral("Nesting is deeper than %1 levels").arg(JsonFormatter::deepestNesting));
        return true;
    }

    bool parseObject(int depth)
    {
        if (!enterNesting(depth))
            return false;
        ++m_at;
        m_handler.startObject();
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            m_handler.endObject();
            return true;
        }
        return parseMembers(depth, true) || leftOpen('{');
    }

    // An object's members from its first or the one after a comma
    // (`atMember`), or else from the end of a member's value.
    bool parseMembers(int depth, bool atMember)
    {
        for (bool member = atMember;; member = true) {
            if (member) {
                skipSpace();
                if (m_at == m_end || *m_at != '"')
                    return fail(m_at, QStringLiteral("Expected a key in quotes"));
                if (!parseString(true))
                    return false;
                skipSpace();
                if (m_at == m_end || *m_at != ':')
                    return fail(m_at, QStringLiteral("Expected a colon after the key"));
                ++m_at;
                if (!parseValue(depth))
                    return false;
            }
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                if (atStop())
                    return false;
                continue;
            }
            if (m_at != m_end && *m_at == '}') {
                ++m_at;
                m_handler.endObject();
                return true;
            }
            return fail(m_at, QStringLiteral("Expected a comma or a closing brace"));
        }
    }

    bool parseArray(int depth)
    {
        if (!enterNesting(depth))
            return false;
        ++m_at;
        m_handler.startArray();
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            m_handler.endArray();
            return true;
        }
        return parseItems(depth, true) || leftOpen('[');
    }

    // An array's items from its first or the one after a comma (`atItem`),
    // or else from the end of an item.
    bool parseItems(int depth, bool atItem)
    {
        for (bool item = atItem;; item = true) {
            if (item) {
                m_handler.arrayItem();
                if (!parseValue(depth))
                    return false;
            }
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                if (atStop())
                    return false;
                continue;
            }
            if (m_at != m_end && *m_at == ']') {
                ++m_at;
                m_handler.endArray();
                return true;
            }
            return fail(m_at, QStringLiteral("Expected a comma or a closing bracket"));
        }
    }

    // A piece ends just after a comma: reading stops there, with no failure.
    [[gnu::always_inline]] bool atStop()
    {
        if (!m_stopsAtEnd || m_at != m_end) [[likely]]
            return false;
        m_stopped = true;
        return true;
    }

    // Unwinding from a stop, each container says it is still open.
    bool leftOpen(char opener)
    {
        if (m_stopped)
            m_openAtStop.prepend(opener);
        return false;
    }

    // Plain runs are taken as they stand; only a string with escapes is
    // assembled piece by piece.
    [[gnu::always_inline]] bool parseString(bool isKey)
    {
        ++m_at;
        const char* runStart = m_at;
        bool escaped = false;
        bool beyondAscii = false;
        while (true) {
            m_at = beyondAscii ? endOfPlainRun<true>(m_at, m_end) : endOfPlainRun<false>(m_at, m_end);
            if (m_at == m_end)
                break;
            const char byte = *m_at;
            if (byte == '"') {
                JsonStringBytes text{runStart, m_at - runStart, false, !beyondAscii};
                if (escaped) {
                    m_scratch.append(runStart, size_t(m_at - runStart));
                    text = {m_scratch.data(), qsizetype(m_scratch.size()), true, false};
                }
                if (isKey)
                    m_handler.key(text);
                else
                    m_handler.string(text);
                ++m_at;
                return true;
            }
            if (static_cast<unsigned char>(byte) >= 0x80) {
                beyondAscii = true;
                ++m_at;
                continue;
            }
            if (static_cast<unsigned char>(byte) < 0x20)
                return fail(m_at + 1, QStringLiteral("A control character inside a string must be escaped"));
            // The backslash.
            if (!escaped) {
                escaped = true;
                m_scratch.clear();
            }
            m_scratch.append(runStart, size_t(m_at - runStart));
            if (!parseEscape())
                return false;
            runStart = m_at;
        }
        return fail(m_end, QStringLiteral("A string was never closed"));
    }

    bool parseEscape()
    {
        ++m_at; // the backslash
        if (m_at == m_end)
            return fail(m_end, QStringLiteral("Unfinished escape"));
        const char byte = *m_at;
        char resolved = 0;
        switch (byte) {
        case '"':
        case '\\':
        case '/':
            resolved = byte;
            break;
        case 'b':
            resolved = '\b';
            break;
        case 'f':
            resolved = '\f';
            break;
        case 'n':
            resolved = '\n';
            break;
        case 'r':
            resolved = '\r';
            break;
        case 't':
            resolved = '\t';
            break;
        case 'u':
            ++m_at;
            return parseUnicodeEscape();
        default: {
            const DecodedScalar scalar = decodeJsonScalar(m_at, m_end);
            m_at += scalar.length;
            return fail(m_at, QStringLiteral("Unknown escape \\\\") + jsonScalarText(scalar.value));
        }
        }
        m_scratch += resolved;
        ++m_at;
        return true;
    }

    bool parseUnicodeEscape()
    {
        const auto unit = parseHexQuad();
        if (!unit)
            return false;
        char32_t scalar = *unit;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            if (m_at == m_end || *m_at != '\\')
                return fail(m_at, QStringLiteral("Expected the second half of a pair"));
            ++m_at;
            if (m_at == m_end || *m_at != 'u')
                return fail(m_at, QStringLiteral("Expected the second half of a pair"));
            ++m_at;
            const auto low = parseHexQuad();
            if (!low)
                return false;
            if (*low < 0xDC00 || *low > 0xDFFF)
                return fail(m_at, QStringLiteral("Expected the second half of a pair"));
            scalar = 0x10000 + (*unit - 0xD800) * 0x400 + (*low - 0xDC00);
        } else if (*unit >= 0xDC00 && *unit <= 0xDFFF) {
            return fail(m_at, QStringLiteral("Not a character"));
        }
        appendUtf8Scalar(m_scratch, scalar);
        return true;
    }

    std::optional<char32_t> parseHexQuad()
    {
        char32_t value = 0;
        bool beyondAscii = false;
        for (int digit = 0; digit < 4; ++digit) {
            if (m_at == m_end) {
                fail(m_end, QStringLiteral("Expected four hex digits"));
                return std::nullopt;
            }
            const DecodedScalar scalar = decodeJsonScalar(m_at, m_end);
            if (const auto digitValue = jsonHexDigitValue(scalar.value)) {
                value = value * 16 + char32_t(*digitValue);
            } else if (isFullWidthHexDigit(scalar.value)) {
                beyondAscii = true;
            } else {
                fail(m_at, QStringLiteral("Expected four hex digits"));
                return std::nullopt;
            }
            m_at += scalar.length;
        }
        if (beyondAscii) {
            fail(m_at, QStringLiteral("Expected four hex digits"));
            return std::nullopt;
        }
        return value;
    }

    void skipDigits()
    {
        while (m_at != m_end && isJsonDigit(*m_at))
            ++m_at;
    }

    bool parseNumber()
    {
        const char* start = m_at;
        if (*m_at == '-')
            ++m_at;
        if (m_at == m_end || !isJsonDigit(*m_at))
            return fail(m_at, QStringLiteral("Expected a digit"));
        if (*m_at == '0')
            ++m_at; // a leading zero ends the whole part
        else
            skipDigits();
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (m_at == m_end || !isJsonDigit(*m_at))
                return fail(m_at, QStringLiteral("Expected a digit after the decimal point"));
            skipDigits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (m_at == m_end || !isJsonDigit(*m_at))
                return fail(m_at, QStringLiteral("Expected a digit in the exponent"));
            skipDigits();
        }
        m_handler.number(start, m_at - start);
        return true;
    }

    bool startsWithWord(const char* word, qsizetype length) const
    {
        return m_end - m_at >= length && std::memcmp(m_at, word, size_t(length)) == 0;
    }

    bool parseLiteral()
    {
        if (startsWithWord("true", 4)) {
            m_at += 4;
            m_handler.boolean(true);
        } else if (startsWithWord("false", 5)) {
            m_at += 5;
            m_handler.boolean(false);
        } else if (startsWithWord("null", 4)) {
            m_at += 4;
            m_handler.null();
        } else {
            return fail(m_at, QStringLiteral("Expected true, false or null"));
        }
        return true;
    }

    const char* m_begin;
    const char* m_at;
    const char* m_end;
    const char* m_failedAt = nullptr;
    QString m_message;
    Handler& m_handler;
    std::string m_scratch;
    bool m_stopsAtEnd = false;
    bool m_stopped = false;
    QByteArray m_openAtStop;
};

// Builds the value from the parser's events: children wait on one stack
// shared by every level, so each container gets its list in one allocation.
class JsonTreeBuilder {
public:
    void string(JsonStringBytes text) { m_values.push_back(JsonValue::string(QString::fromUtf8(text.data, text.size))); }
    void key(JsonStringBytes text) { m_keys.push_back(QString::fromUtf8(text.data, text.size)); }
    void number(const char* text, qsizetype length)
    {
        m_values.push_back(JsonValue::number(QString::fromLatin1(text, length)));
    }
    void boolean(bool value) { m_values.push_back(JsonValue::boolean(value)); }
    void null() { m_values.emplace_back(); }
    void startArray() { m_frames.push_back({m_values.size(), m_keys.size()}); }
    void arrayItem() {}
    void endArray()
    {
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        JsonValue::Elements elements(std::make_move_iterator(m_values.begin() + qsizetype(frame.firstValue)),
            std::make_move_iterator(m_values.end()));
        m_values.resize(frame.firstValue);
        m_values.push_back(JsonValue::array(std::move(elements)));
    }
    void startObject() { startArray(); }
    void endObject()
    {
        const Frame frame = m_frames.back();
        m_frames.pop_back();
        JsonValue::Members members;
        members.reserve(m_values.size() - frame.firstValue);
        for (size_t i = 0; frame.firstValue + i < m_values.size(); ++i)
            members.push_back({std::move(m_keys[frame.firstKey + i]), std::move(m_values[frame.firstValue + i])});
        m_values.resize(frame.firstValue);
        m_keys.resize(frame.firstKey);
        m_values.push_back(JsonValue::object(std::move(members)));
    }

    JsonValue take() { return std::move(m_values.back()); }

private:
    struct Frame {
        size_t firstValue;
        size_t firstKey;
    };
    std::vector<JsonValue> m_values;
    std::vector<QString> m_keys;
    std::vector<Frame> m_frames;
};

// How each ASCII byte is written inside a string: itself, a short escape, or
// \u00XX for the other control characters. The last byte of each holds the
// length.
constexpr auto asciiEscapes = [] {
    constexpr char hexDigits[] = "0123456789abcdef";
    std::array<std::array<char, 8>, 128> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        std::array<char, 8>& written = table[byte];
        const auto shortEscape = [&](char letter) {
            written[0] = '\\';
            written[1] = letter;
            written[7] = 2;
        };
        switch (byte) {
        case '"':
            shortEscape('"');
            break;
        case '\\':
            shortEscape('\\');
            break;
        case 0x08:
            shortEscape('b');
            break;
        case 0x09:
            shortEscape('t');
            break;
        case 0x0A:
            shortEscape('n');
            break;
        case 0x0C:
            shortEscape('f');
            break;
        case 0x0D:
            shortEscape('r');
            break;
        default:
            if (byte >= 0x20) {
                written[0] = char(byte);
                written[7] = 1;
            } else {
                written = {'\\', 'u', '0', '0', hexDigits[byte >> 4], hexDigits[byte & 0xF], 0, 6};
            }
        }
    }
    return table;
}();

// Writes all eight bytes of the entry; the caller has room for them.
[[gnu::always_inline]] inline char* writeAsciiEscape(unsigned char byte, char* to)
{
    const std::array<char, 8>& escape = asciiEscapes[byte];
    std::memcpy(to, escape.data(), 8);
    return to + escape[7];
}

// One UTF-16 unit (or pair) as UTF-8, escaped where JSON needs it; gives the
// end of what it wrote. A lone surrogate has no UTF-8 and becomes U+FFFD.
char* writeJsonCharacter(const QChar*& at, const QChar* end, char* to)
{
    const char16_t unit = at->unicode();
    ++at;
    if (unit < 0x80)
        return writeAsciiEscape(static_cast<unsigned char>(unit), to);
    char32_t scalar = unit;
    if (QChar::isHighSurrogate(unit) && at != end && at->isLowSurrogate())
        scalar = QChar::surrogateToUcs4(unit, (at++)->unicode());
    else if (QChar::isSurrogate(unit))
        scalar = replacementScalar;
    if (scalar < 0x800) {
        *to++ = char(0xC0 | (scalar >> 6));
    } else if (scalar < 0x10000) {
        *to++ = char(0xE0 | (scalar >> 12));
        *to++ = char(0x80 | ((scalar >> 6) & 0x3F));
    } else {
        *to++ = char(0xF0 | (scalar >> 18));
        *to++ = char(0x80 | ((scalar >> 12) & 0x3F));
        *to++ = char(0x80 | ((scalar >> 6) & 0x3F));
    }
    *to++ = char(0x80 | (scalar & 0x3F));
    return to;
}

// Every write asks for this much room past what it needs, so that short
// copies move whole 16-byte blocks instead of calling memcpy.
constexpr qsizetype jsonOverrun = 32;

// A comma, a line break and the indentation of every level a parsed value can
// reach, laid out at compile time, with a block's slack past the deepest.
constexpr auto itemBreak = [] {
    std::array<char, 2 + 2 * size_t(JsonFormatter::deepestNesting + 1) + size_t(jsonOverrun)> line{};
    line[0] = ',';
    line[1] = '\n';
    for (size_t index = 2; index < line.size(); ++index)
        line[index] = ' ';
    return line;
}();

// The longest break the table holds whole: a comma, a line break and the
// indentation of the deepest parsed level.
constexpr qsizetype longestItemBreak = 2 + 2 * qsizetype(JsonFormatter::deepestNesting + 1);

// `count` bytes as 16-byte blocks: reads and writes up to 15 bytes past them,
// which the callers have in hand.
[[gnu::always_inline]] inline void copyBlocks(char* to, const char* from, qsizetype count)
{
    for (qsizetype done = 0; done < count; done += 16)
        std::memcpy(to + done, from + done, 16);
}

// Prints from the parser's events, or from a value's walk: two spaces per
// level and ": " after keys when pretty, no whitespace at all when minified.
// Everything is written through a cursor into one buffer, which grows by
// doubling (or, streamed, is passed on and reused) and whose size is settled
// once at the end: appending piece by piece never copies or resizes the whole
// document again, and no value allocates.
class JsonTextWriter {
public:
    JsonTextWriter(QByteArray& out, bool pretty, int depth)
        : m_out(out), m_pretty(pretty), m_depth(depth)
    {
        m_cursor = m_out.data() + m_out.size();
        m_limit = m_cursor;
    }

    // Passes the text on in pieces of about a page group instead of keeping it.
    void streamTo(QIODevice& device)
    {
        m_device = &device;
        room(streamedPiece);
    }

    // The text the parser reads: its numbers and plain strings are copied
    // from it, in blocks that may read past them while it has the bytes.
    void readFrom(QByteArrayView source) { m_sourceEnd = source.data() + source.size(); }

    // False when the device refused a piece.
    bool finish()
    {
        if (m_device) {
            passOn();
            return m_devicePassed;
        }
        m_out.resize(used());
        return true;
    }
    // Room for about this much output at once, so that it is seldom moved.
    void expect(qsizetype bytes) { room(bytes); }
    // A piece that starts after a comma: the next item follows one.
    void continueAfterItem() { m_atFirstItem = false; }

    void string(JsonStringBytes text) { writeParsedString(text); }
    void string(QStringView text) { writeTextString(text); }
    void key(JsonStringBytes text)
    {
        itemStart();
        writeParsedString(text);
        keySeparator();
    }
    void key(QStringView text)
    {
        itemStart();
        writeTextString(text);
        keySeparator();
    }
    void number(const char* text, qsizetype length) { sourced(text, length); }
    // Parsed numbers are ASCII; a number built by hand is written as UTF-8.
    void number(const QString& text) { raw(text.toUtf8()); }
    void boolean(bool value)
    {
        std::memcpy(room(8), value ? "true\0\0\0\0" : "false\0\0\0", 8);
        m_cursor += value ? 4 : 5;
    }
    void null()
    {
        std::memcpy(room(4), "null", 4);
        m_cursor += 4;
    }
    void startArray() { open('['); }
    void arrayItem() { itemStart(); }
    void endArray() { close(']'); }
    void startObject() { open('{'); }
    void endObject() { close('}'); }

private:
    void passOn()
    {
        const qsizetype passed = used();
        m_devicePassed = m_devicePassed && m_device->write(m_out.constData(), passed) == passed;
        m_cursor = m_out.data();
    }

    qsizetype used() const { return m_cursor - m_out.constData(); }

    // The cursor when there is room for `count` more bytes and the overrun,
    // which is nearly always: only then does the buffer grow or pass its
    // text on.
    [[gnu::always_inline]] char* room(qsizetype count)
    {
        if (m_limit - m_cursor >= count + jsonOverrun) [[likely]]
            return m_cursor;
        return makeRoom(count);
    }

    [[gnu::noinline]] char* makeRoom(qsizetype count)
    {
        if (m_device && used() > 0)
            passOn();
        const qsizetype kept = used();
        const qsizetype needed = kept + count + jsonOverrun;
        if (m_out.size() < needed)
            m_out.resize(std::max(needed, 2 * m_out.size()));
        m_cursor = m_out.data() + kept;
        m_limit = m_out.data() + m_out.size();
        return m_cursor;
    }

    void raw(const char* bytes, qsizetype count)
    {
        std::memcpy(room(count), bytes, size_t(count));
        m_cursor += count;
    }
    void raw(QByteArrayView bytes) { raw(bytes.data(), bytes.size()); }
    void raw(char byte)
    {
        *room(1) = byte;
        ++m_cursor;
    }

    // Bytes of the parsed text, short ones in blocks.
    [[gnu::always_inline]] void sourced(const char* from, qsizetype count)
    {
        char* to = room(count);
        if (count <= 128 && m_sourceEnd - from >= count + 16) [[likely]]
            copyBlocks(to, from, count);
        else
            std::memcpy(to, from, size_t(count));
        m_cursor = to + count;
    }

    // A comma when `comma`, then a line break and the indentation of `levels`.
    [[gnu::always_inline]] void lineBreakAndIndent(int levels, bool comma)
    {
        const qsizetype count = 1 + 2 * qsizetype(levels) + (comma ? 1 : 0);
        if (count <= longestItemBreak) [[likely]] {
            char* to = room(count);
            copyBlocks(to, itemBreak.data() + (comma ? 0 : 1), count);
            m_cursor = to + count;
            return;
        }
        // Hand-built values may nest deeper than any parsed one.
        if (comma)
            raw(',');
        raw('\n');
        const qsizetype indent = 2 * qsizetype(levels);
        std::memset(room(indent), ' ', size_t(indent));
        m_cursor += indent;
    }

    void open(char bracket)
    {
        raw(bracket);
        ++m_depth;
        m_atFirstItem = true;
    }

    // Whether the container has items yet needs no stack: a container just
    // closed is itself an item of the one around it.
    [[gnu::always_inline]] void itemStart()
    {
        if (m_pretty)
            lineBreakAndIndent(m_depth, !m_atFirstItem);
        else if (!m_atFirstItem)
            raw(',');
        m_atFirstItem = false;
    }

    void keySeparator()
    {
        if (m_pretty) {
            std::memcpy(room(2), ": ", 2);
            m_cursor += 2;
        } else {
            raw(':');
        }
    }

    [[gnu::always_inline]] void close(char bracket)
    {
        --m_depth;
        if (!m_atFirstItem && m_pretty)
            lineBreakAndIndent(m_depth, false);
        raw(bracket);
        m_atFirstItem = false;
    }

    // Six bytes is the most one UTF-16 unit takes ("\\u001f").
    void writeTextString(QStringView text)
    {
        char* to = room(6 * text.size() + 2);
        *to++ = '"';
        for (const QChar* at = text.begin(); at != text.end();)
            to = writeJsonCharacter(at, text.end(), to);
        *to++ = '"';
        m_cursor = to;
    }

    // Most strings, and nearly every key, are ASCII as written: copied here.
    [[gnu::always_inline]] void writeParsedString(JsonStringBytes string)
    {
        if (!string.escaped && string.ascii) [[likely]]
            sourced(string.data - 1, string.size + 2);
        else
            writeUtf8String(string);
    }

    // The parser's UTF-8, escaped as the text would be. Without escapes and
    // with whole UTF-8 that is the string as written, quotes and all. A
    // string with broken UTF-8 goes through the text conversion, so both ways
    // of printing give the same replacement characters.
    [[gnu::noinline]] void writeUtf8String(JsonStringBytes string)
    {
        const char* const text = string.data;
        const qsizetype length = string.size;
        if (!string.escaped) {
            if (string.ascii || isWholeUtf8(text, text + length))
                sourced(text - 1, length + 2);
            else
                writeTextString(QString::fromUtf8(text, length));
            return;
        }
        char* to = room(6 * length + 2);
        *to++ = '"';
        const char* const end = text + length;
        for (const char* at = text; at != end;) {
            const char* const plainRun = at;
            at = endOfPlainRun<false>(at, end);
            std::memcpy(to, plainRun, size_t(at - plainRun));
            to += at - plainRun;
            if (at == end)
                break;
            const auto byte = static_cast<unsigned char>(*at);
            if (byte >= 0x80) {
                const DecodedScalar scalar = decodeJsonScalar(at, end);
                if (scalar.value == replacementScalar && scalar.length == 1) {
                    writeTextString(QString::fromUtf8(text, length));
                    return;
                }
                std::memcpy(to, at, size_t(scalar.length));
                to += scalar.length;
                at += scalar.length;
                continue;
            }
            to = writeAsciiEscape(byte, to);
            ++at;
        }
        *to++ = '"';
        m_cursor = to;
    }

    static constexpr qsizetype streamedPiece = 64 * 1024;

    QByteArray& m_out;
    char* m_cursor = nullptr;
    char* m_limit = nullptr;
    const char* m_sourceEnd = nullptr;
    QIODevice* m_device = nullptr;
    bool m_devicePassed = true;
    bool m_pretty;
    bool m_atFirstItem = true;
    int m_depth;
};

void writeValueTo(JsonTextWriter& writer, const JsonValue& value)
{
    switch (value.kind()) {
    case JsonValue::Kind::object:
        writer.startObject();
        for (const JsonValue::Member& member : value.members()) {
            writer.key(QStringView(member.key));
            writeValueTo(writer, member.value);
        }
        writer.endObject();
        break;
    case JsonValue::Kind::array:
        writer.startArray();
        for (const JsonValue& element : value.elements()) {
            writer.arrayItem();
            writeValueTo(writer, element);
        }
        writer.endArray();
        break;
    case JsonValue::Kind::string:
        writer.string(QStringView(value.text()));
        break;
    case JsonValue::Kind::number:
        writer.number(value.text());
        break;
    case JsonValue::Kind::boolean:
        writer.boolean(value.isTrue());
        break;
    case JsonValue::Kind::null:
        writer.null();
        break;
    }
}

} // namespace

QString JsonFormatter::Failure::description() const
{
    return message + QStringLiteral(" at line ") + QString::number(line) + QStringLiteral(", column ")
        + QString::number(column);
}

JsonFormatter::Parsed JsonFormatter::parse(QByteArrayView utf8)
{
    JsonTreeBuilder builder;
    JsonByteParser parser(utf8.data(), utf8.data() + utf8.size(), builder);
    if (auto failure = parser.parseDocument())
        return std::move(*failure);
    return builder.take();
}

JsonFormatter::Parsed JsonFormatter::parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(QByteArrayView(utf8));
}

namespace {

// Below this a document is read whole: a few milliseconds at most.
constexpr qsizetype piecedFrom = 2 * 1024 * 1024;
constexpr qsizetype usualPieceBytes = 1024 * 1024;

struct PrintedPiece {
    QByteArray text;
    bool readAsCut = false;
    QByteArray openAtStop;
};

PrintedPiece printPiece(QByteArrayView utf8, const std::vector<JsonPieces::Piece>& pieces, size_t index, bool pretty)
{
    const JsonPieces::Piece& piece = pieces[index];
    const bool last = index + 1 == pieces.size();
    const qsizetype end = last ? utf8.size() : pieces[index + 1].begin;
    PrintedPiece printed;
    JsonTextWriter writer(printed.text, pretty, int(piece.open.size()));
    if (index > 0)
        writer.continueAfterItem();
    writer.readFrom(utf8);
    writer.expect(pretty ? 2 * (end - piece.begin) + 64 : end - piece.begin + 64);
    JsonByteParser parser(utf8.data() + piece.begin, utf8.data() + end, writer);
    printed.readAsCut = parser.parsePiece(piece.open, last);
    printed.openAtStop = parser.openAtStop();
    writer.finish();
    return printed;
}

} // namespace

std::optional<QByteArray> JsonFormatter::reformatUtf8InPieces(QByteArrayView utf8, bool pretty, qsizetype pieceBytes)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const qsizetype stretchCount =
        std::clamp<qsizetype>(utf8.size() / std::max<qsizetype>(pieceBytes, 1), 1, 4 * qsizetype(QThread::idealThreadCount()));
    if (stretchCount < 2)
        return std::nullopt;
    std::vector<JsonPieces::Stretch> stretches(static_cast<size_t>(stretchCount));
    Base::ParallelEach::run(pool, stretchCount, [&](qsizetype index) {
        stretches[size_t(index)] =
            JsonPieces::scan(utf8, utf8.size() * index / stretchCount, utf8.size() * (index + 1) / stretchCount);
    });
    const std::vector<JsonPieces::Piece> pieces = JsonPieces::join(stretches);
    if (pieces.size() < 2)
        return std::nullopt;
    std::vector<PrintedPiece> printed(pieces.size());
    Base::ParallelEach::run(pool, qsizetype(pieces.size()),
                            [&](qsizetype index) { printed[size_t(index)] = printPiece(utf8, pieces, size_t(index), pretty); });
    // Each piece must end in the containers the next one was read in.
    std::vector<qsizetype> offsets{0};
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (!printed[index].readAsCut || (index + 1 < pieces.size() && printed[index].openAtStop != pieces[index + 1].open))
            return std::nullopt;
        offsets.push_back(offsets.back() + printed[index].text.size());
    }
    QByteArray whole(offsets.back(), Qt::Uninitialized);
    Base::ParallelEach::run(pool, qsizetype(pieces.size()), [&](qsizetype index) {
        const QByteArray& text = printed[size_t(index)].text;
        std::memcpy(whole.data() + offsets[size_t(index)], text.constData(), size_t(text.size()));
        printed[size_t(index)].text = QByteArray();
    });
    return whole;
}

JsonFormatter::Printed JsonFormatter::reformatUtf8(QByteArrayView utf8, bool pretty)
{
    if (utf8.size() >= piecedFrom) {
        if (std::optional<QByteArray> pieced = reformatUtf8InPieces(utf8, pretty, usualPieceBytes))
            return std::move(*pieced);
    }
    QByteArray out;
    JsonTextWriter writer(out, pretty, 0);
    writer.readFrom(utf8);
    // Indentation seldom doubles a document; minifying never grows it.
    writer.expect(pretty ? 2 * utf8.size() + 64 : utf8.size() + 64);
    JsonByteParser parser(utf8.data(), utf8.data() + utf8.size(), writer);
    if (auto failure = parser.parseDocument())
        return std::move(*failure);
    writer.finish();
    return out;
}

std::optional<JsonFormatter::Failure> JsonFormatter::reformat(QByteArrayView utf8, bool pretty, QIODevice& out)
{
    QByteArray piece;
    JsonTextWriter writer(piece, pretty, 0);
    writer.streamTo(out);
    writer.readFrom(utf8);
    JsonByteParser parser(utf8.data(), utf8.data() + utf8.size(), writer);
    if (auto failure = parser.parseDocument())
        return failure;
    if (!writer.finish())
        return Failure{QStringLiteral("The formatted text could not be written"), 1, 1};
    return std::nullopt;
}

QString JsonFormatter::format(const JsonValue& value, bool pretty)
{
    return QString::fromUtf8(formatUtf8(value, pretty));
}

QByteArray JsonFormatter::formatUtf8(const JsonValue& value, bool pretty)
{
    QByteArray out;
    write(value, out, 0, pretty);
    return out;
}

void JsonFormatter::write(const JsonValue& value, QByteArray& out, int depth, bool pretty)
{
    JsonTextWriter writer(out, pretty, depth);
    writeValueTo(writer, value);
    writer.finish();
}

void JsonFormatter::writeString(QStringView text, QByteArray& out)
{
    JsonTextWriter writer(out, false, 0);
    writer.string(text);
    writer.finish();
}

QString JsonFormatter::quotedString(QStringView text)
{
    // Sized exactly first: escapes are the only growth, and they are ASCII.
    const char16_t* const begin = text.utf16();
    const char16_t* const end = begin + text.size();
    const qsizetype size = text.size();
    qsizetype length = size + 2;
    for (qsizetype index = Utf16Runs::nextStop<0x20, 0, u'"', u'\\'>(begin, 0, size); index < size;
         index = Utf16Runs::nextStop<0x20, 0, u'"', u'\\'>(begin, index + 1, size))
        length += asciiEscapes[begin[index]][7] - 1;
    QString quoted(length, Qt::Uninitialized);
    char16_t* to = reinterpret_cast<char16_t*>(quoted.data());
    *to++ = u'"';
    // Runs kept as they are go whole: no escape and no surrogate in them.
    // Every unit writes at least one, so a group of eight fits.
    for (const char16_t* at = begin; at != end;) {
        at = begin + Utf16Runs::copyToStop<0x20, 0xD800, u'"', u'\\'>(begin, at - begin, size, to);
        if (at == end)
            break;
        const char16_t unit = *at++;
        if (unit >= 0x20 && unit < 0xD800 && unit != u'"' && unit != u'\\') [[likely]] {
            *to++ = unit;
        } else if (unit < 0x80) {
            const std::array<char, 8>& escape = asciiEscapes[unit];
            for (char index = 0; index < escape[7]; ++index)
                *to++ = char16_t(escape[size_t(index)]);
        } else if (!QChar::isSurrogate(unit)) {
            *to++ = unit;
        } else if (QChar::isHighSurrogate(unit) && at != end && QChar::isLowSurrogate(*at)) {
            *to++ = unit;
            *to++ = *at++;
        } else {
            *to++ = char16_t(replacementScalar); // as the UTF-8 form writes a lone surrogate
        }
    }
    *to = u'"';
    return quoted;
}

} // namespace Base
