#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Features::Snippets {

// One snippet of an Alfred collection as its JSON file holds it.
struct AlfredSnippetEntry {
    QString name;
    // Without the collection's prefix and suffix.
    QString keyword;
    // Alfred's placeholders still as written.
    QString text;
    bool autoExpands = true;

    bool operator==(const AlfredSnippetEntry&) const = default;

    // {"alfredsnippet": {"snippet": …, "name"?, "keyword"?, "dontautoexpand"?}};
    // nothing when the bytes are no such record.
    static std::optional<AlfredSnippetEntry> parse(const QByteArray& bytes);
};

} // namespace Features::Snippets
