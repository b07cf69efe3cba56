#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Features::AIUsage {

// Reads one JSON object in place and keeps only the members asked for: a
// record line can carry a megabyte of prompt, which is checked as JSON and
// passed over without being copied. A member asked for with another JSON
// type than expected spoils the whole line; null counts as absent. Pure.
class RecordLineReader {
public:
    enum class Type { string, integer, number, object };

    struct Field {
        std::string_view key;
        Type type;
        int slot;                      // where the member's value is kept
        std::span<const Field> children = {}; // members of an object member
    };

    // What one slot holds after a read: the value's bytes as written (a
    // string's without its quotes, escapes left in).
    struct Value {
        bool present = false;
        const char* begin = nullptr;
        const char* end = nullptr;
        bool escaped = false;   // a string with a backslash in it
        int64_t whole = 0;      // an integer's value
        double number = 0;      // a number's value
    };

    // False when the line is not one JSON object, is nested deeper than
    // allowed, or a member asked for has the wrong type. `values` must be
    // large enough for every slot named; they are cleared first.
    static bool read(QByteArrayView line, std::span<const Field> fields, std::span<Value> values);

    // A present string's text; nothing for an absent slot.
    static std::optional<QString> text(const Value& value);
    // Whether a present string is exactly these bytes (no escapes).
    static bool equals(const Value& value, std::string_view bytes);

    static constexpr int deepestNesting = 512;
};

} // namespace Features::AIUsage
