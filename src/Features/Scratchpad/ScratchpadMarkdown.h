#pragma once

#include <QString>
#include <QUrl>

namespace Features::Scratchpad {

// The preview of a note: its inline Markdown (emphasis, strong emphasis, code
// spans, links, backslash escapes) as HTML over the escaped text. Blocks
// (headings, lists, quotes) are not read: they show as written, and every
// line break stays one. Only links that may open become anchors.
class ScratchpadMarkdown {
public:
    static QString html(const QString& text);
    // http and https with a host, and mailto; never a local file or a handler.
    static bool opens(const QUrl& url);
};

} // namespace Features::Scratchpad
