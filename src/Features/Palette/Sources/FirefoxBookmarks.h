#pragma once

#include "Base/Result.h"
#include "Features/Palette/Sources/BookmarkFailure.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

namespace Features::Palette {

// Firefox's profiles ("profiles.ini") and the bookmarks of a profile's
// places database. The browser's own database is never opened: each read
// copies it, with its write-ahead log, into a fresh owner-only folder and
// runs one fixed query on the copy.
class FirefoxBookmarks {
public:
    struct Profile {
        QString path;
        bool isRelative = true; // relative to the data folder
        bool operator==(const Profile&) const = default;
    };

    // The [Profile…] sections in file order, each path once.
    static QList<Profile> profilePaths(const QString& ini);
    // The existing places databases of the profiles listed in the data
    // folder's "profiles.ini", in its order; empty when it cannot be read.
    static QStringList databases(const QString& dataFolder);

    // Copies `database` (and "-wal" beside it) into a new folder below
    // `temporaryParent`, reads the copy and removes the folder again.
    static BookmarkFileRead read(const QString& database, const QString& temporaryParent);
    // The bookmarks of an already copied database. A statement that ends in
    // anything but done (a locked or damaged copy) fails with SQLite's own
    // message rather than giving the rows read so far. Only plain tables are
    // read, within the deadline and in memory.
    static Base::Result<QList<Bookmark>> query(const QString& copy, int busyTimeoutMs = 500,
                                               std::chrono::milliseconds deadline = std::chrono::seconds(3));
    // Removes the copies a read cut short (a crash, a kill) left in
    // `temporaryParent`: they hold the browsing history.
    static void removeStaleCopies(const QString& temporaryParent);
};

} // namespace Features::Palette
