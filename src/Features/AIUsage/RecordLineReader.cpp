#include "Features/AIUsage/RecordLineReader.h"

#include "Base/Text/JsonNumber.h"

#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Features::AIUsage {

namespace {

using Field = RecordLineReader::Field;
using Value = RecordLineReader::Value;
using Type = RecordLineReader::Type;

bool recordLineIsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

class RecordLineParser {
public:
    RecordLineParser(const char* begin, const char* end)
        : m_p(begin)
        , m_end(end)
    {
    }

    bool document(std::span<const Field> fields, std::span<Value> values)
    {
        skipSpace();
        if (m_p == m_end || *m_p != '{')
            return false;
        if (!object(fields, values, 1))
            return false;
        skipSpace();
        return m_p == m_end;
    }

private:
    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    // At the opening quote; leaves the position after the closing one.
    bool string(const char*& begin, const char*& end, bool& escaped)
    {
        ++m_p;
        begin = m_p;
        escaped = false;
        while (true) {
            // Most of a prompt is plain text: find the next quote or backslash fast.
            const char* stop = m_p;
            while (stop != m_end && *stop != '"' && *stop != '\\' && static_cast<unsigned char>(*stop) >= 0x20)
                ++stop;
            m_p = stop;
            if (m_p == m_end)
                return false;
            if (*m_p == '"') {
                end = m_p;
                ++m_p;
                return true;
            }
            if (*m_p != '\\')
                return false; // a raw control character
            escaped = true;
            if (++m_p == m_end)
                return false;
            switch (*m_p) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't':
                ++m_p;
                break;
            case 'u':
                if (m_end - m_p < 5 || !recordLineIsHex(m_p[1]) || !recordLineIsHex(m_p[2]) || !recordLineIsHex(m_p[3])
                    || !recordLineIsHex(m_p[4]))
                    return false;
                m_p += 5;
                break;
            default:
                return false;
            }
        }
    }

    bool digits()
    {
        const char* start = m_p;
        while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p != start;
    }

    bool number(const char*& begin, const char*& end, bool& whole)
    {
        begin = m_p;
        whole = true;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end)
            return false;
        if (*m_p == '0')
            ++m_p;
        else if (!digits())
            return false;
        if (m_p != m_end && *m_p == '.') {
            whole = false;
            ++m_p;
            if (!digits())
                return false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digits())
                return false;
        }
        end = m_p;
        return true;
    }

    bool literal(const char* word)
    {
        const size_t length = std::strlen(word);
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return false;
        m_p += length;
        return true;
    }

    bool skipValue(int depth)
    {
        if (m_p == m_end)
            return false;
        const char* begin;
        const char* end;
        bool flag;
        switch (*m_p) {
        case '{': return object({}, {}, depth + 1);
        case '[': return array(depth + 1);
        case '"': return string(begin, end, flag);
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: return number(begin, end, flag);
        }
    }

    bool array(int depth)
    {
        if (depth > RecordLineReader::deepestNesting)
            return false;
        ++m_p;
        skipSpace();
        if (m_p != m_end && *m_p == ']') {
            ++m_p;
            return true;
        }
        while (true) {
            skipSpace();
            if (!skipValue(depth))
                return false;
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == ']') {
                ++m_p;
                return true;
            }
            if (*m_p++ != ',')
                return false;
        }
    }

    static const Field* wanted(std::span<const Field> fields, const char* begin, const char* end, bool escaped)
    {
        if (fields.empty())
            return nullptr;
        const std::string_view written(begin, size_t(end - begin));
        QByteArray decoded;
        std::string_view key = written;
        if (escaped) {
            Value probe{true, begin, end, true};
            decoded = RecordLineReader::text(probe).value_or(QString()).toUtf8();
            key = std::string_view(decoded.constData(), size_t(decoded.size()));
        }
        for (const Field& field : fields) {
            if (field.key == key)
                return &field;
        }
        return nullptr;
    }

    // A member asked for: its value must have the type asked, or be null.
    bool member(const Field& field, std::span<Value> values, int depth)
    {
        Value& slot = values[size_t(field.slot)];
        if (literal("null")) {
            slot = Value{};
            return true;
        }
        slot = Value{};
        switch (field.type) {
        case Type::object:
            if (*m_p != '{')
                return false;
            slot.begin = m_p;
            if (!object(field.children, values, depth + 1))
                return false;
            slot.end = m_p;
            slot.present = true;
            return true;
        case Type::string:
            if (*m_p != '"')
                return false;
            if (!string(slot.begin, slot.end, slot.escaped))
                return false;
            slot.present = true;
            return true;
        case Type::integer:
        case Type::number: {
            if (*m_p != '-' && (*m_p < '0' || *m_p > '9'))
                return false;
            bool whole = false;
            if (!number(slot.begin, slot.end, whole))
                return false;
            double value = 0;
            if (std::from_chars(slot.begin, slot.end, value).ec != std::errc() || !std::isfinite(value))
                return false;
            slot.number = value;
            if (field.type == Type::integer) {
                int64_t exact = 0;
                if (whole && std::from_chars(slot.begin, slot.end, exact).ec == std::errc()) {
                    slot.whole = exact;
                } else {
                    const auto checked = Base::JsonNumber::whole(QJsonValue(value), std::numeric_limits<int64_t>::min(),
                                                                 std::numeric_limits<int64_t>::max());
                    if (!checked)
                        return false;
                    slot.whole = *checked;
                }
            }
            slot.present = true;
            return true;
        }
        }
        return false;
    }

    bool object(std::span<const Field> fields, std::span<Value> values, int depth)
    {
        if (depth > RecordLineReader::deepestNesting)
            return false;
        ++m_p;
        skipSpace();
        if (m_p != m_end && *m_p == '}') {
            ++m_p;
            return true;
        }
        while (true) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return false;
            const char* keyBegin;
            const char* keyEnd;
            bool keyEscaped;
            if (!string(keyBegin, keyEnd, keyEscaped))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p++ != ':')
                return false;
            skipSpace();
            if (m_p == m_end)
                return false;
            if (const Field* field = wanted(fields, keyBegin, keyEnd, keyEscaped)) {
                if (!member(*field, values, depth))
                    return false;
            } else if (!skipValue(depth)) {
                return false;
            }
            skipSpace();
            if (m_p == m_end)
                return false;
            if (*m_p == '}') {
                ++m_p;
                return true;
            }
            if (*m_p++ != ',')
                return false;
        }
    }

    const char* m_p;
    const char* m_end;
};

void recordLineAppendUtf16(QString& out, char16_t unit)
{
    out.append(QChar(unit));
}

} // namespace

bool RecordLineReader::read(QByteArrayView line, std::span<const Field> fields, std::span<Value> values)
{
    for (Value& slot : values)
        slot = Value{};
    RecordLineParser parser(line.data(), line.data() + line.size());
    return parser.document(fields, values);
}

std::optional<QString> RecordLineReader::text(const Value& value)
{
    if (!value.present)
        return std::nullopt;
    if (!value.escaped)
        return QString::fromUtf8(value.begin, value.end - value.begin);
    QString out;
    const char* p = value.begin;
    const char* run = p;
    auto flush = [&](const char* upTo) {
        if (upTo != run)
            out.append(QString::fromUtf8(run, upTo - run));
    };
    while (p != value.end) {
        if (*p != '\\') {
            ++p;
            continue;
        }
        flush(p);
        ++p;
        switch (*p) {
        case 'b': out.append(u'\b'); break;
        case 'f': out.append(u'\f'); break;
        case 'n': out.append(u'\n'); break;
        case 'r': out.append(u'\r'); break;
        case 't': out.append(u'\t'); break;
        case 'u': {
            char16_t unit = 0;
            std::from_chars(p + 1, p + 5, reinterpret_cast<uint16_t&>(unit), 16);
            recordLineAppendUtf16(out, unit);
            p += 4;
            break;
        }
        default: out.append(QLatin1Char(*p)); break;
        }
        ++p;
        run = p;
    }
    flush(p);
    return out;
}

bool RecordLineReader::equals(const Value& value, std::string_view bytes)
{
    if (!value.present)
        return false;
    if (value.escaped)
        return text(value) == QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    return std::string_view(value.begin, size_t(value.end - value.begin)) == bytes;
}

} // namespace Features::AIUsage
