#pragma once

#include "Shell/Palette/PaletteTarget.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace Shell {

// What the act-on-selection shortcut found selected: text, a single web
// address, or files.
struct SelectionTarget {
    enum class Kind { text, link, files };
    static constexpr int textLimit = 200000;

    Kind kind = Kind::text;
    QString text;        // text: as read, cut to the limit; link: trimmed
    QUrl url = {};       // link
    QList<QUrl> files = {}; // files, in the file manager's order

    static SelectionTarget ofText(const QString& text) { return {Kind::text, text}; }
    static SelectionTarget ofLink(const QUrl& url, const QString& text) { return {Kind::link, text, url}; }
    static SelectionTarget ofFiles(const QList<QUrl>& files) { return {Kind::files, {}, {}, files}; }

    // The chip naming the selection, "Selected in <app>" below.
    PaletteTarget chip(const std::optional<QString>& appName) const;
    // One line in curly quotes, cut with "…" after `length` characters.
    static QString excerpt(const QString& text, int length);

    friend bool operator==(const SelectionTarget&, const SelectionTarget&) = default;
};

} // namespace Shell
