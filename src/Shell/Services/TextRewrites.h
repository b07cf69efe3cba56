#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Shell {

// The clipboard's rewrites of a text (cases, encodings, JSON, ...) in their
// order, and its cleaner of tracking parts from links, for the palette's
// rows of a selected text; the clipboard feature provides them. Pure, any thread.
class TextRewrites {
public:
    struct Rewrite {
        QString rawValue;
        QString title;
        // The rewritten text; nothing when the rewrite does not apply to it.
        std::function<std::optional<QString>(const QString&)> apply;
    };

    virtual ~TextRewrites() = default;

    virtual QList<Rewrite> rewrites() const = 0;
    // The link without its tracking parts; nothing when it has none.
    virtual std::optional<QString> cleanLink(const QString& link) const = 0;
};

} // namespace Shell
