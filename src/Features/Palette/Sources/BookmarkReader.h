#pragma once

#include "Features/Palette/Sources/BrowserBookmarks.h"
#include "Features/Palette/Sources/BookmarkFailure.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

namespace Features::Palette {

// Where each browser keeps its bookmarks below a home folder, and the
// reading of one browser with its outcome. Stateless; any thread.
class BookmarkReader {
public:
    // Monotonic milliseconds, for the time a read took.
    using Clock = std::function<qint64()>;
    static Clock steadyClock();

    // The browser's data folders below `home` that may exist: its own, then
    // those of its snap and flatpak packages. None for Arc and Safari, which
    // keep nothing on Linux.
    static QStringList dataFolders(Core::BookmarkBrowser browser, const QString& home);
    // The existing bookmark files of the browser, in reading order.
    static QStringList files(Core::BookmarkBrowser browser, const QString& home);
    // Profile folder names of a Chromium-family data folder: "Default", then
    // "Profile N" by number. When the folder exists but cannot be listed,
    // "Default" and "Profile 1" to "Profile 30".
    static QStringList chromiumProfiles(const QString& dataFolder);
    // Path to modification time of the browser's files (Firefox's adds its
    // profiles.ini and every write-ahead log); missing files are left out.
    static QMap<QString, qint64> stamps(Core::BookmarkBrowser browser, const QString& home);

    // Reads every file of the browser; never fails, every failure ends in
    // the outcome. Firefox's copies go into a new folder below
    // `temporaryParent`.
    static BrowserBookmarks read(Core::BookmarkBrowser browser, const QString& home, const QString& temporaryParent,
                                 const Clock& clock = steadyClock());
    // What the reads of a browser's files come to: their bookmarks without
    // repeats; with none, a refusal before any other failure.
    static BrowserBookmarks combined(Core::BookmarkBrowser browser, const QList<BookmarkFileRead>& reads,
                                     qint64 milliseconds);
    // The first of equal bookmarks (same browser, same address) stays.
    static QList<Bookmark> deduplicated(const QList<Bookmark>& bookmarks);

    // A folder for Firefox's copies only this user can enter:
    // $XDG_RUNTIME_DIR when it is ours and private, else one in the support folder.
    static QString privateTemporaryParent();
};

} // namespace Features::Palette
