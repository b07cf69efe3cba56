#pragma once

#include <QByteArray>
#include <QString>

namespace Features::Clipboard {

// The characters of an HTML copy, trimmed. Qt's HTML import takes time
// that grows with the square of the nesting depth, and the bytes come from
// any program: past `largestImported` bytes or `deepestImported` levels the
// tags are stripped in one pass instead (block ends become line breaks, the
// common entities are decoded, script and style are dropped). Any thread.
class HtmlPlainText {
public:
    static constexpr qsizetype largestImported = 512 * 1024;
    static constexpr int deepestImported = 64;

    static QString of(const QByteArray& html);
    // The one-pass form, whatever the size.
    static QString stripped(const QString& html);
    // How deep the elements nest, counted until past `limit`.
    static int nestingDepth(const QString& html, int limit);
};

} // namespace Features::Clipboard
