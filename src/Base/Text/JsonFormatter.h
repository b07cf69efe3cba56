#pragma once

#include "Base/Text/JsonValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

class QIODevice;

namespace Base {

// The JSON reader and printer for text a person looks at: members keep their
// order, numbers their text, and a failure is one sentence with the line and
// column (in Unicode scalars) where reading stopped. Pure; any thread.
class JsonFormatter {
public:
    struct Failure {
        QString message; // one sentence without a full stop
        qsizetype line = 1;
        qsizetype column = 1;

        // "<message> at line <n>, column <n>"
        QString description() const;
        bool operator==(const Failure&) const = default;
    };
    using Parsed = std::variant<JsonValue, Failure>;
    using Printed = std::variant<QByteArray, Failure>;

    // Outside input decides the nesting; past this the reader stops with a
    // failure rather than recursing without bound.
    static constexpr int deepestNesting = 512;

    // Reads UTF-8 in place; line and column are only counted for a failure.
    // Bytes that are not UTF-8 read as U+FFFD.
    static Parsed parse(QByteArrayView utf8);
    static Parsed parse(const QString& text);

    // Pretty: two spaces per level, ": " after keys, no final line break.
    // Minified: no whitespace outside strings.
    static QString format(const JsonValue& value, bool pretty);
    // Parse and print in one pass, without building the value: the same UTF-8
    // as formatUtf8 of the parsed value, or the same failure as parse.
    // From a few MiB on, read and printed in pieces side by side (below).
    static Printed reformatUtf8(QByteArrayView utf8, bool pretty);
    // The same text, the document cut after commas into pieces of about
    // `pieceBytes` that Qt's global pool reads and prints at once; nothing
    // when it cannot be cut or does not read as cut (a failure among them),
    // and reformatUtf8 then reads it whole.
    static std::optional<QByteArray> reformatUtf8InPieces(QByteArrayView utf8, bool pretty, qsizetype pieceBytes);
    // The same, written to a device piece by piece as it is read, for
    // documents too large to hold twice. On a failure the device holds the
    // text up to it, which is no document.
    static std::optional<Failure> reformat(QByteArrayView utf8, bool pretty, QIODevice& out);
    static QByteArray formatUtf8(const JsonValue& value, bool pretty);

    // Appends the value's text at a nesting depth.
    static void write(const JsonValue& value, QByteArray& out, int depth, bool pretty);
    // Appends the text in quotes: quote, backslash and control characters
    // escaped, everything else (the solidus, all non-ASCII) as it is.
    static void writeString(QStringView text, QByteArray& out);
    // The same quoted text as UTF-16, without going through UTF-8.
    static QString quotedString(QStringView text);
};

} // namespace Base
