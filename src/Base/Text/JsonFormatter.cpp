#include "Base/Text/JsonFormatter.h"

#include <QChar>
#include <QIODevice>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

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

bool isJsonSpace(char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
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

// A string's UTF-8 with its escapes resolved.
struct JsonStringBytes {
    const char* data;
    qsizetype size;
    bool plain;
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

    void skipSpace()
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
        while (true) {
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
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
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
        while (true) {
            m_handler.arrayItem();
            if (!parseValue(depth))
                return false;
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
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

    // Plain runs are taken as they stand; only a string with escapes is
    // assembled piece by piece.
    bool parseString(bool isKey)
    {
        ++m_at;
        const char* runStart = m_at;
        bool escaped = false;
        unsigned char bitsSeen = 0;
        m_scratch.clear();
        while (m_at != m_end) {
            while (m_at != m_end && stringByte(*m_at) == StringByte::plain)
                ++m_at;
            if (m_at == m_end)
                break;
            const char byte = *m_at;
            if (byte == '"') {
                // Plain: as written, ASCII only, nothing a printer must escape.
                JsonStringBytes text{runStart, m_at - runStart, !escaped && bitsSeen < 0x80};
                if (escaped) {
                    m_scratch.append(runStart, m_at);
                    text = {m_scratch.data(), qsizetype(m_scratch.size()), false};
                }
                if (isKey)
                    m_handler.key(text);
                else
                    m_handler.string(text);
                ++m_at;
                return true;
            }
            bitsSeen |= static_cast<unsigned char>(byte);
            if (static_cast<unsigned char>(byte) < 0x20)
                return fail(m_at + 1, QStringLiteral("A control character inside a string must be escaped"));
            if (byte == '\\') {
                escaped = true;
                m_scratch.append(runStart, m_at);
                if (!parseEscape())
                    return false;
                runStart = m_at;
                continue;
            }
            ++m_at;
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

// One UTF-16 unit (or pair) as UTF-8, escaped where JSON needs it; gives the
// end of what it wrote. A lone surrogate has no UTF-8 and becomes U+FFFD.
char* writeJsonCharacter(const QChar*& at, const QChar* end, char* to)
{
    static const char hexDigits[] = "0123456789abcdef";
    const char16_t unit = at->unicode();
    ++at;
    if (unit >= 0x20 && unit < 0x80 && unit != u'"' && unit != u'\\') {
        *to++ = char(unit);
        return to;
    }
    if (unit < 0x80) {
        *to++ = '\\';
        switch (unit) {
        case u'"':
            *to++ = '"';
            break;
        case u'\\':
            *to++ = '\\';
            break;
        case 0x08:
            *to++ = 'b';
            break;
        case 0x09:
            *to++ = 't';
            break;
        case 0x0A:
            *to++ = 'n';
            break;
        case 0x0C:
            *to++ = 'f';
            break;
        case 0x0D:
            *to++ = 'r';
            break;
        default:
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = hexDigits[(unit >> 4) & 0xF];
            *to++ = hexDigits[unit & 0xF];
        }
        return to;
    }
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

// Prints from the parser's events, or from a value's walk: two spaces per
// level and ": " after keys when pretty, no whitespace at all when minified.
// The output grows by doubling and is written through a pointer, its size
// settled once at the end: appending piece by piece must never copy or
// resize the whole document again.
// A line break and the indentation of every level a parsed value can reach,
// laid out at compile time.
constexpr auto brokenLine = [] {
    std::array<char, 2 * (JsonFormatter::deepestNesting + 1) + 1> line{};
    line[0] = '\n';
    for (size_t index = 1; index < line.size(); ++index)
        line[index] = ' ';
    return line;
}();

class JsonTextWriter {
public:
    JsonTextWriter(QByteArray& out, bool pretty, int depth)
        : m_out(out), m_pretty(pretty), m_depth(depth)
    {
        m_cursor = m_out.data() + m_out.size();
        m_end = m_cursor;
    }

    // Passes the text on in pieces of about a page group instead of keeping it.
    void streamTo(QIODevice& device) { m_device = &device; }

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

    void string(JsonStringBytes text) { writeUtf8String(text); }
    void string(QStringView text) { writeTextString(text); }
    void key(JsonStringBytes text)
    {
        itemStart();
        writeUtf8String(text);
        keySeparator();
    }
    void key(QStringView text)
    {
        itemStart();
        writeTextString(text);
        keySeparator();
    }
    void number(const char* text, qsizetype length) { raw(text, length); }
    // Parsed numbers are ASCII; a number built by hand is written as UTF-8.
    void number(const QString& text) { raw(text.toUtf8()); }
    void boolean(bool value) { raw(value ? QByteArrayView("true") : QByteArrayView("false")); }
    void null() { raw(QByteArrayView("null")); }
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

    // The cursor when there is room for `count` more bytes, which is nearly
    // always: only then does the buffer grow or pass its text on.
    [[gnu::always_inline]] char* room(qsizetype count)
    {
        if (m_end - m_cursor >= count && (!m_device || used() + count <= streamedPiece)) [[likely]]
            return m_cursor;
        return makeRoom(count);
    }

    char* makeRoom(qsizetype count)
    {
        if (m_device && used() + count > streamedPiece && used() > 0)
            passOn();
        const qsizetype kept = used();
        if (m_out.size() - kept < count)
            m_out.resize(std::max(kept + count, 2 * m_out.size()));
        m_cursor = m_out.data() + kept;
        m_end = m_out.data() + m_out.size();
        return m_cursor;
    }

    void advanceTo(char* to) { m_cursor = to; }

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

    void lineBreakAndIndent(int levels)
    {
        const qsizetype count = 1 + 2 * qsizetype(levels);
        if (count <= qsizetype(brokenLine.size())) {
            std::memcpy(room(count), brokenLine.data(), size_t(count));
            m_cursor += count;
            return;
        }
        // Hand-built values may nest deeper than any parsed one.
        raw('\n');
        std::memset(room(count - 1), ' ', size_t(count - 1));
        m_cursor += count - 1;
    }

    void open(char bracket)
    {
        raw(bracket);
        ++m_depth;
        m_hasItems.push_back(false);
    }

    [[gnu::always_inline]] void itemStart()
    {
        if (m_hasItems.back())
            raw(',');
        if (m_pretty)
            lineBreakAndIndent(m_depth);
        m_hasItems.back() = true;
    }

    void keySeparator()
    {
        if (m_pretty)
            raw(": ", 2);
        else
            raw(':');
    }

    void close(char bracket)
    {
        --m_depth;
        if (m_hasItems.back() && m_pretty)
            lineBreakAndIndent(m_depth);
        m_hasItems.pop_back();
        raw(bracket);
    }

    // Six bytes is the most one UTF-16 unit takes ("\\u001f").
    void writeTextString(QStringView text)
    {
        char* to = room(6 * text.size() + 2);
        *to++ = '"';
        for (const QChar* at = text.begin(); at != text.end();)
            to = writeJsonCharacter(at, text.end(), to);
        *to++ = '"';
        advanceTo(to);
    }

    // The parser's UTF-8, escaped as the text would be. A string with broken
    // UTF-8 goes through the text conversion, so both ways of printing give
    // the same replacement characters.
    void writeUtf8String(JsonStringBytes string)
    {
        const char* const text = string.data;
        const qsizetype length = string.size;
        if (string.plain) {
            char* to = room(length + 2);
            *to = '"';
            std::memcpy(to + 1, text, size_t(length));
            to[length + 1] = '"';
            m_cursor += length + 2;
            return;
        }
        char* to = room(6 * length + 2);
        *to++ = '"';
        const char* const end = text + length;
        for (const char* at = text; at != end;) {
            const char* const plainRun = at;
            while (at != end && stringByte(*at) == StringByte::plain)
                ++at;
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
            const QChar unit(byte);
            const QChar* unitAt = &unit;
            to = writeJsonCharacter(unitAt, unitAt + 1, to);
            ++at;
        }
        *to++ = '"';
        advanceTo(to);
    }

    static constexpr qsizetype streamedPiece = 64 * 1024;

    QByteArray& m_out;
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    QIODevice* m_device = nullptr;
    bool m_devicePassed = true;
    bool m_pretty;
    int m_depth;
    std::vector<char> m_hasItems; // bytes, not bits: read and set at every item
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

JsonFormatter::Printed JsonFormatter::reformatUtf8(QByteArrayView utf8, bool pretty)
{
    QByteArray out;
    JsonTextWriter writer(out, pretty, 0);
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

} // namespace Base
