#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace Base {

// A parsed JSON document as it was written: object members in document order
// (a repeated key stays twice), numbers as their text (so 1.50 stays 1.50 and
// nothing is lost to a machine number).
class JsonValue {
public:
    enum class Kind { object, array, string, number, boolean, null };
    struct Member;
    using Members = std::vector<Member>;
    using Elements = std::vector<JsonValue>;

    JsonValue() = default; // null

    static JsonValue object(Members members);
    static JsonValue array(Elements elements);
    static JsonValue string(QString text);
    static JsonValue number(QString text);
    static JsonValue boolean(bool value);
    // Out of line: making a value needs Member complete.
    static JsonValue null();

    Kind kind() const { return m_kind; }
    // Each empty (or false) unless the value is of that kind.
    const Members& members() const;
    const Elements& elements() const;
    // The string's text or the number's text as written.
    const QString& text() const;
    bool isTrue() const;

    // Same kind, equal contents: strings and keys by canonical equivalence,
    // numbers by their text (1.0 and 1 differ), members in order.
    friend bool operator==(const JsonValue& first, const JsonValue& second);

private:
    using Payload = std::variant<std::monostate, bool, QString, Members, Elements>;
    JsonValue(Kind kind, Payload payload);

    Kind m_kind = Kind::null;
    Payload m_payload;
};

struct JsonValue::Member {
    QString key;
    JsonValue value;

    friend bool operator==(const Member& first, const Member& second);
};

} // namespace Base
