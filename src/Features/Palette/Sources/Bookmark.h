#pragma once

#include "Core/Settings/Records/BookmarkBrowser.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace Features::Palette {

// One bookmark read from a browser's own files.
//
// A `file:` address can arrive by the browser's sync from another machine:
// rows reveal such a bookmark in the file manager and never open or run it,
// since opening could start a program or a desktop entry.
struct Bookmark {
    QString title; // "" when the browser stores none
    QUrl url;      // scheme always http, https, file or ftp
    // The folder directly holding it; none for a bookmark lying directly in
    // one of the browser's top-level collections.
    std::optional<QString> folder;
    Core::BookmarkBrowser browser = Core::BookmarkBrowser::chrome;

    bool operator==(const Bookmark&) const = default;

    // The address as a URL when it parses and its scheme, in any letter
    // case, is one the readers keep.
    static std::optional<QUrl> allowedAddress(const QString& text);
};

} // namespace Features::Palette
