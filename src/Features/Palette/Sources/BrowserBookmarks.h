#pragma once

#include "Features/Palette/Sources/Bookmark.h"
#include "Features/Palette/Sources/BookmarkReadOutcome.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Features::Palette {

// What one read of one browser gave.
struct BrowserBookmarks {
    Core::BookmarkBrowser browser = Core::BookmarkBrowser::chrome;
    QList<Bookmark> bookmarks; // reading order, duplicates removed
    BookmarkReadOutcome outcome;
    // Path to modification time (nanoseconds since 1970) of each file that
    // was there when the read began; a file changed since shows as a new time.
    QMap<QString, qint64> stamps;
};

} // namespace Features::Palette
