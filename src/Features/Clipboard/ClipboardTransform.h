#pragma once

#include "Base/Text/CodeCase.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace Features::Clipboard {

// One of the 17 rewrites a person applies to the text on the clipboard or to
// a history entry. Pure: the result depends only on the text.
class ClipboardTransform {
public:
    enum class Kind {
        formatJSON,
        minifyJSON,
        jsonString,
        removeWhitespace,
        lowercase,
        uppercase,
        urlEncode,
        urlDecode,
        base64Encode,
        base64Decode,
        escapeHTML,
        camelCase,
        pascalCase,
        snakeCase,
        kebabCase,
        constantCase,
        slug,
    };

    // What applying the transform means for the person.
    struct Outcome {
        enum class Kind { changed, unchanged, invalid };
        Kind kind;
        QString text; // the new text when changed

        bool operator==(const Outcome&) const = default;
    };

    using Group = std::pair<QString, QList<ClipboardTransform>>;

    constexpr ClipboardTransform(Kind kind) : m_kind(kind) {}

    // In declaration order.
    static const QList<ClipboardTransform>& allCases();
    // The menu's layout: "JSON", "Encoding", "Text", "Code".
    static const QList<Group>& groups();
    // Exactly one of the identifiers; nothing for any other text.
    static std::optional<ClipboardTransform> fromRawValue(const QString& rawValue);

    Kind kind() const { return m_kind; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    // The identifier style of the six Code transforms.
    std::optional<Base::CodeCase> codeCase() const;

    // The new text; nothing when the text is not valid input or nothing
    // would change (the JSON string and Base64 decoding give equal results).
    std::optional<QString> apply(const QString& text) const;
    Outcome outcome(const QString& text) const;
    // Where reading JSON stopped, for the two JSON reformatters; else nothing.
    std::optional<QString> failureDetail(const QString& text) const;

    // base64url or Base64, padding optional, whitespace around and stray
    // characters skipped, read as UTF-8. The secret filter shares it.
    static std::optional<QString> base64Decoded(const QString& text);

    bool operator==(const ClipboardTransform&) const = default;

private:
    std::optional<QString> rewritten(const QString& text) const;

    Kind m_kind;
};

} // namespace Features::Clipboard
