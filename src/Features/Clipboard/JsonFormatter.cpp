#include "Features/Clipboard/JsonFormatter.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace Features::Clipboard {

namespace {

struct DecodedScalar {
    char32_t value;
    int length;
};

constexpr char32_t replacementScalar = 0xFFFD;

bool isContinuationByte(unsigned char byte)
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
        if (!isContinuationByte(byte))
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

QString scalarText(char32_t scalar)
{
    return QString::fromUcs4(&scalar, 1);
}

bool isJsonSpace(char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t';
}

bool isAsciiDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

std::optional<int> asciiHexValue(char32_t scalar)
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

// Recursive descent over the bytes. Each step returns false once a failure
// is recorded; the first failure stands and nothing partial is handed out.
class JsonByteParser {
public:
    JsonByteParser(const char* begin, const char* end) : m_begin(begin), m_at(begin), m_end(end) {}

    JsonFormatter::Parsed parseDocument()
    {
        skipSpace();
        if (m_at == m_end)
            return failureAt(m_end, QStringLiteral("Nothing to parse"));
        JsonValue value;
        if (!parseValue(value, 0))
            return failure();
        skipSpace();
        if (m_at != m_end)
            return failureAt(m_at, QStringLiteral("Unexpected text after the end of the value"));
        return value;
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

    bool parseValue(JsonValue& out, int depth)
    {
        skipSpace();
        if (m_at == m_end)
            return fail(m_end, QStringLiteral("Expected a value"));
        switch (*m_at) {
        case '"': {
            QString text;
            if (!parseString(text))
                return false;
            out = JsonValue::string(std::move(text));
            return true;
        }
        case '[':
            return parseArray(out, depth + 1);
        case '{':
            return parseObject(out, depth + 1);
        case 't':
        case 'f':
        case 'n':
            return parseLiteral(out);
        default:
            if (*m_at == '-' || isAsciiDigit(*m_at))
                return parseNumber(out);
            return fail(m_at, QStringLiteral("Unexpected character ") + describedScalar(m_at));
        }
    }

    QString describedScalar(const char* at) const
    {
        const char32_t scalar = decodeJsonScalar(at, m_end).value;
        if (QChar::isSpace(scalar))
            return QStringLiteral("whitespace");
        return u'"' + scalarText(scalar) + u'"';
    }

    bool enterNesting(int depth)
    {
        if (depth > JsonFormatter::deepestNesting)
            return fail(m_at, QStringLiteral("Nesting is deeper than %1 levels").arg(JsonFormatter::deepestNesting));
        return true;
    }

    // Children are gathered on one stack shared by every level, so that each
    // container gets its list in one allocation of the exact size.
    bool parseObject(JsonValue& out, int depth)
    {
        if (!enterNesting(depth))
            return false;
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            out = JsonValue::object({});
            return true;
        }
        const size_t firstMember = m_memberStack.size();
        while (true) {
            skipSpace();
            if (m_at == m_end || *m_at != '"')
                return fail(m_at, QStringLiteral("Expected a key in quotes"));
            QString key;
            if (!parseString(key))
                return false;
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return fail(m_at, QStringLiteral("Expected a colon after the key"));
            ++m_at;
            JsonValue value;
            if (!parseValue(value, depth))
                return false;
            m_memberStack.push_back({std::move(key), std::move(value)});
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                continue;
            }
            if (m_at != m_end && *m_at == '}') {
                ++m_at;
                out = JsonValue::object(takeFrom(m_memberStack, firstMember));
                return true;
            }
            return fail(m_at, QStringLiteral("Expected a comma or a closing brace"));
        }
    }

    bool parseArray(JsonValue& out, int depth)
    {
        if (!enterNesting(depth))
            return false;
        ++m_at;
        skipSpace();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            out = JsonValue::array({});
            return true;
        }
        const size_t firstElement = m_elementStack.size();
        while (true) {
            JsonValue element;
            if (!parseValue(element, depth))
                return false;
            m_elementStack.push_back(std::move(element));
            skipSpace();
            if (m_at != m_end && *m_at == ',') {
                ++m_at;
                continue;
            }
            if (m_at != m_end && *m_at == ']') {
                ++m_at;
                out = JsonValue::array(takeFrom(m_elementStack, firstElement));
                return true;
            }
            return fail(m_at, QStringLiteral("Expected a comma or a closing bracket"));
        }
    }

    template <typename Item>
    static std::vector<Item> takeFrom(std::vector<Item>& stack, size_t first)
    {
        std::vector<Item> items(std::make_move_iterator(stack.begin() + qsizetype(first)),
            std::make_move_iterator(stack.end()));
        stack.resize(first);
        return items;
    }

    // Plain runs are taken as they stand; only a string with escapes is
    // assembled piece by piece.
    bool parseString(QString& out)
    {
        ++m_at;
        const char* runStart = m_at;
        bool escaped = false;
        m_scratch.clear();
        while (m_at != m_end) {
            const char byte = *m_at;
            if (byte == '"') {
                if (escaped) {
                    m_scratch.append(runStart, m_at);
                    out = QString::fromUtf8(m_scratch.data(), qsizetype(m_scratch.size()));
                } else {
                    out = QString::fromUtf8(runStart, m_at - runStart);
                }
                ++m_at;
                return true;
            }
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
            return fail(m_at, QStringLiteral("Unknown escape \\\\") + scalarText(scalar.value));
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
            if (const auto digitValue = asciiHexValue(scalar.value)) {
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
        while (m_at != m_end && isAsciiDigit(*m_at))
            ++m_at;
    }

    bool parseNumber(JsonValue& out)
    {
        const char* start = m_at;
        if (*m_at == '-')
            ++m_at;
        if (m_at == m_end || !isAsciiDigit(*m_at))
            return fail(m_at, QStringLiteral("Expected a digit"));
        if (*m_at == '0')
            ++m_at; // a leading zero ends the whole part
        else
            skipDigits();
        if (m_at != m_end && *m_at == '.') {
            ++m_at;
            if (m_at == m_end || !isAsciiDigit(*m_at))
                return fail(m_at, QStringLiteral("Expected a digit after the decimal point"));
            skipDigits();
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (m_at == m_end || !isAsciiDigit(*m_at))
                return fail(m_at, QStringLiteral("Expected a digit in the exponent"));
            skipDigits();
        }
        out = JsonValue::number(QString::fromLatin1(start, m_at - start));
        return true;
    }

    bool startsWithWord(const char* word, qsizetype length) const
    {
        return m_end - m_at >= length && std::memcmp(m_at, word, size_t(length)) == 0;
    }

    bool parseLiteral(JsonValue& out)
    {
        if (startsWithWord("true", 4)) {
            m_at += 4;
            out = JsonValue::boolean(true);
        } else if (startsWithWord("false", 5)) {
            m_at += 5;
            out = JsonValue::boolean(false);
        } else if (startsWithWord("null", 4)) {
            m_at += 4;
            out = JsonValue::null();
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
    std::string m_scratch;
    JsonValue::Members m_memberStack;
    JsonValue::Elements m_elementStack;
};

// The output grows by doubling and is written through a pointer: appending
// piece by piece must never copy the whole document again.
char* grownBy(QByteArray& out, qsizetype count)
{
    const qsizetype size = out.size();
    if (out.capacity() - size < count)
        out.reserve(std::max(size + count, 2 * out.capacity()));
    out.resize(size + count);
    return out.data() + size;
}

void appendRaw(QByteArray& out, const char* bytes, qsizetype count)
{
    std::memcpy(grownBy(out, count), bytes, size_t(count));
}

void appendRaw(QByteArray& out, char byte)
{
    *grownBy(out, 1) = byte;
}

void appendIndent(QByteArray& out, int levels)
{
    const qsizetype count = 2 * qsizetype(levels);
    std::memset(grownBy(out, count), ' ', size_t(count));
}

// Parsed numbers are ASCII; a number built by hand is written as UTF-8.
void writeNumberText(const QString& text, QByteArray& out)
{
    char* to = grownBy(out, text.size());
    for (const QChar character : text) {
        if (character.unicode() >= 0x80) {
            out.chop(text.size());
            out.append(text.toUtf8());
            return;
        }
        *to++ = char(character.unicode());
    }
}

template <typename Items, typename WriteItem>
void writeContainer(QByteArray& out, const Items& items, char open, char close, int depth, bool pretty,
    WriteItem writeItem)
{
    appendRaw(out, open);
    if (items.empty()) {
        appendRaw(out, close);
        return;
    }
    if (pretty)
        appendRaw(out, '\n');
    for (size_t i = 0; i < items.size(); ++i) {
        if (pretty)
            appendIndent(out, depth + 1);
        writeItem(items[i]);
        if (i + 1 < items.size())
            appendRaw(out, ',');
        if (pretty)
            appendRaw(out, '\n');
    }
    if (pretty)
        appendIndent(out, depth);
    appendRaw(out, close);
}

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

} // namespace

QString JsonFormatter::Failure::description() const
{
    return message + QStringLiteral(" at line ") + QString::number(line) + QStringLiteral(", column ")
        + QString::number(column);
}

JsonFormatter::Parsed JsonFormatter::parse(QByteArrayView utf8)
{
    return JsonByteParser(utf8.data(), utf8.data() + utf8.size()).parseDocument();
}

JsonFormatter::Parsed JsonFormatter::parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return parse(QByteArrayView(utf8));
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
    switch (value.kind()) {
    case JsonValue::Kind::object:
        writeContainer(out, value.members(), '{', '}', depth, pretty, [&](const JsonValue::Member& member) {
            writeString(member.key, out);
            if (pretty)
                appendRaw(out, ": ", 2);
            else
                appendRaw(out, ':');
            write(member.value, out, depth + 1, pretty);
        });
        break;
    case JsonValue::Kind::array:
        writeContainer(out, value.elements(), '[', ']', depth, pretty,
            [&](const JsonValue& element) { write(element, out, depth + 1, pretty); });
        break;
    case JsonValue::Kind::string:
        writeString(value.text(), out);
        break;
    case JsonValue::Kind::number:
        writeNumberText(value.text(), out);
        break;
    case JsonValue::Kind::boolean:
        if (value.isTrue())
            appendRaw(out, "true", 4);
        else
            appendRaw(out, "false", 5);
        break;
    case JsonValue::Kind::null:
        appendRaw(out, "null", 4);
        break;
    }
}

void JsonFormatter::writeString(QStringView text, QByteArray& out)
{
    // Six bytes is the most one UTF-16 unit can take ("\\u001f").
    const qsizetype start = out.size();
    char* to = grownBy(out, 6 * text.size() + 2);
    char* const first = to;
    *to++ = '"';
    for (const QChar* at = text.begin(); at != text.end();)
        to = writeJsonCharacter(at, text.end(), to);
    *to++ = '"';
    out.resize(start + (to - first));
}

} // namespace Features::Clipboard
