#pragma once

#include "Base/Result.h"
#include "Features/Palette/Sources/Bookmark.h"

#include <QByteArray>
#include <QList>

namespace Features::Palette {

// Safari's "Bookmarks.plist" property list (XML or binary). Safari keeps no
// bookmarks on Linux; the reader serves files brought over from elsewhere.
class SafariBookmarks {
public:
    // The bookmarks in document order, the Reading List left out. Bookmarks
    // in the favourites bar carry the folder "Favourites", those directly in
    // the menu "Bookmarks Menu". Fails when the bytes are not a property
    // list or its top level is not a dictionary.
    static Base::Result<QList<Bookmark>> parse(const QByteArray& bytes);

    static QString formatError() { return QStringLiteral("Not a Safari bookmarks file"); }
};

} // namespace Features::Palette
