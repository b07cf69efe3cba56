#pragma once

#include "Base/Result.h"
#include "Features/Palette/Sources/Bookmark.h"

#include <QByteArray>
#include <QList>

namespace Features::Palette {

// The "Bookmarks" JSON file that each profile of a Chromium-family browser
// keeps.
class ChromiumBookmarks {
public:
    // The bookmarks in document order, every one stamped with `browser`:
    // the roots bookmark_bar, other and synced first, then any other root by
    // name. Fails when the bytes are not JSON or hold no "roots" object.
    static Base::Result<QList<Bookmark>> parse(const QByteArray& bytes, Core::BookmarkBrowser browser);

    static QString formatError() { return QStringLiteral("Not a Chromium bookmarks file"); }
};

} // namespace Features::Palette
