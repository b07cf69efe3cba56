#include "Features/Palette/Sources/FirefoxBookmarks.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Features/Palette/Sources/BookmarkFile.h"
#include "Platform/System/LoadedLibrary.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Palette {

namespace {

// Line feed, carriage return, vertical tab, form feed, next line, line and
// paragraph separators: each ends a line of "profiles.ini".
bool isIniLineBreak(QChar c)
{
    const char16_t code = c.unicode();
    return code == u'\n' || code == u'\r' || code == u'\v' || code == u'\f' || code == 0x85 || code == 0x2028
           || code == 0x2029;
}

QString iniTrimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.sliced(start, end - start).toString();
}

// The folders that hold bookmarks directly in them give them no folder.
bool isFirefoxRootFolder(const QString& title)
{
    static const QStringList roots{QStringLiteral("menu"),           QStringLiteral("toolbar"),
                                   QStringLiteral("unfiled"),        QStringLiteral("mobile"),
                                   QStringLiteral("Bookmarks Menu"), QStringLiteral("Bookmarks Toolbar"),
                                   QStringLiteral("Other Bookmarks"), QStringLiteral("Mobile Bookmarks")};
    return roots.contains(title);
}

// SQLite, opened by the first read of Firefox's bookmarks.
struct PlacesFunctions {
    Platform::LoadedLibrary::Function<&sqlite3_busy_timeout> busyTimeout;
    Platform::LoadedLibrary::Function<&sqlite3_exec> exec;
    Platform::LoadedLibrary::Function<&sqlite3_hard_heap_limit64> hardHeapLimit;
    Platform::LoadedLibrary::Function<&sqlite3_progress_handler> progressHandler;
    Platform::LoadedLibrary::Function<&sqlite3_close> close;
    Platform::LoadedLibrary::Function<&sqlite3_column_bytes> columnBytes;
    Platform::LoadedLibrary::Function<&sqlite3_column_int> columnInt;
    Platform::LoadedLibrary::Function<&sqlite3_column_text> columnText;
    Platform::LoadedLibrary::Function<&sqlite3_errmsg> errmsg;
    Platform::LoadedLibrary::Function<&sqlite3_finalize> finalize;
    Platform::LoadedLibrary::Function<&sqlite3_open_v2> openV2;
    Platform::LoadedLibrary::Function<&sqlite3_prepare_v2> prepareV2;
    Platform::LoadedLibrary::Function<&sqlite3_step> step;
};

const PlacesFunctions* placesFunctions()
{
    return Platform::LoadedLibrary::functions<PlacesFunctions>(TESSARY_SQLITE_SONAME, Base::Log::app());
}

std::optional<QString> placesColumnText(const PlacesFunctions& sqlite, sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite.columnText(statement, column));
    if (!text)
        return std::nullopt;
    return QString::fromUtf8(text, sqlite.columnBytes(statement, column));
}

// The database is written by a browser that may run in a sandbox: a view
// or a virtual table in place of the two tables could run without end.
const char* const placesSchemaQuery = "SELECT count(*) FROM sqlite_master\n"
                                      "WHERE type = 'table' AND name IN ('moz_bookmarks', 'moz_places')\n"
                                      "AND sql LIKE 'CREATE TABLE%'";

// What one read may take: SQLite is loaded only for these reads, so the
// heap limit bounds nothing else.
constexpr sqlite3_int64 placesHeapLimit = 128 * 1024 * 1024;
constexpr int placesProgressSteps = 1000;

int placesDeadlinePassed(void* deadline)
{
    return static_cast<QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

// Nothing when both are plain tables; else why the copy is not read.
std::optional<QString> placesSchemaFailure(const PlacesFunctions& sqlite, sqlite3* connection)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite.prepareV2(connection, placesSchemaQuery, -1, &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite.finalize(statement);
        return QString::fromUtf8(sqlite.errmsg(connection));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finaliser(statement, sqlite.finalize);
    if (sqlite.step(statement) != SQLITE_ROW)
        return QString::fromUtf8(sqlite.errmsg(connection));
    if (sqlite.columnInt(statement, 0) != 2)
        return QStringLiteral("Not a Firefox bookmarks database");
    return std::nullopt;
}

const char* const placesQuery = "SELECT b.title, p.url, parent.title\n"
                                "FROM moz_bookmarks b\n"
                                "JOIN moz_places p ON p.id = b.fk\n"
                                "LEFT JOIN moz_bookmarks parent ON parent.id = b.parent\n"
                                "WHERE b.type = 1\n"
                                "ORDER BY b.parent, b.position";

} // namespace

QList<FirefoxBookmarks::Profile> FirefoxBookmarks::profilePaths(const QString& ini)
{
    QList<Profile> profiles;
    bool inProfile = false;
    std::optional<QString> path;
    bool isRelative = true;
    const auto closeSection = [&] {
        if (inProfile && path && std::none_of(profiles.cbegin(), profiles.cend(),
                                              [&](const Profile& known) { return known.path == *path; }))
            profiles.append(Profile{*path, isRelative});
    };
    qsizetype start = 0;
    for (qsizetype at = 0; at <= ini.size(); ++at) {
        if (at < ini.size() && !isIniLineBreak(ini[at]))
            continue;
        const QString line = iniTrimmed(QStringView(ini).sliced(start, at - start));
        start = at + 1;
        if (line.startsWith(u'[')) {
            closeSection();
            inProfile = line.startsWith(QLatin1String("[Profile"));
            path.reset();
            isRelative = true;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = iniTrimmed(QStringView(line).first(equals));
        const QString value = iniTrimmed(QStringView(line).sliced(equals + 1));
        if (key == QLatin1String("Path"))
            path = value;
        else if (key == QLatin1String("IsRelative"))
            isRelative = value != QLatin1String("0");
    }
    closeSection();
    return profiles;
}

QStringList FirefoxBookmarks::databases(const QString& dataFolder)
{
    // A regular file only: a FIFO in its place would hold the reading queue.
    const auto loaded = BookmarkFile::load(QDir(dataFolder).filePath(QStringLiteral("profiles.ini")));
    const auto* bytes = std::get_if<QByteArray>(&loaded);
    if (!bytes)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ini = decoder.decode(*bytes);
    if (decoder.hasError())
        return {};
    QStringList found;
    for (const Profile& profile : profilePaths(ini)) {
        // An absolute path is only taken as it stands; a relative one marked
        // absolute would depend on the folder we happen to run in.
        if (!profile.isRelative && !QDir::isAbsolutePath(profile.path))
            continue;
        const QString folder = profile.isRelative ? QDir(dataFolder).filePath(profile.path) : profile.path;
        const QString candidate = QDir::cleanPath(folder + QStringLiteral("/places.sqlite"));
        if (QFileInfo(candidate).isFile())
            found.append(candidate);
    }
    return found;
}

void FirefoxBookmarks::removeStaleCopies(const QString& temporaryParent)
{
    const QDir parent(temporaryParent);
    const QStringList names = parent.entryList({QStringLiteral("tessary-places-??????")},
                                               QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString& name : names) {
        const QString folder = parent.filePath(name);
        struct stat status {};
        // Only our own folders; removal never follows a link inside them.
        if (::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode)
            && status.st_uid == ::geteuid())
            QDir(folder).removeRecursively();
    }
}

BookmarkFileRead FirefoxBookmarks::read(const QString& database, const QString& temporaryParent)
{
    Base::ApplicationSupport::createPrivateFolder(temporaryParent);
    // mkdtemp: a new owner-only folder, never one that was already there.
    errno = 0;
    QTemporaryDir folder(QDir(temporaryParent).filePath(QStringLiteral("tessary-places-XXXXXX")));
    if (!folder.isValid())
        return BookmarkFailure{folder.errorString(), errno};
    const QString copy = folder.filePath(QStringLiteral("places.sqlite"));
    if (const auto failure = BookmarkFile::copy(database, copy))
        return *failure;
    const QString wal = database + QStringLiteral("-wal");
    if (QFileInfo::exists(wal)) {
        if (const auto failure = BookmarkFile::copy(wal, copy + QStringLiteral("-wal")))
            return *failure;
    }
    Base::Result<QList<Bookmark>> bookmarks = query(copy);
    if (!bookmarks)
        return BookmarkFailure{bookmarks.error()};
    return std::move(bookmarks).value();
}

Base::Result<QList<Bookmark>> FirefoxBookmarks::query(const QString& copy, int busyTimeoutMs,
                                                      std::chrono::milliseconds deadline)
{
    const PlacesFunctions* functions = placesFunctions();
    if (!functions)
        return Base::failure(QStringLiteral("The bookmarks database could not be opened"));
    const PlacesFunctions& sqlite = *functions;
    sqlite3* connection = nullptr;
    // Read-write because replaying the copied log needs it; never created.
    const int opened = sqlite.openV2(QFile::encodeName(copy).constData(), &connection,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(connection, sqlite.close);
    if (opened != SQLITE_OK || !connection)
        return Base::failure(QStringLiteral("The bookmarks database could not be opened"));
    sqlite.busyTimeout(connection, busyTimeoutMs);
    // Sorting spills to memory, never to a temporary file that could fill the disk.
    sqlite.hardHeapLimit(placesHeapLimit);
    if (sqlite.exec(connection, "PRAGMA trusted_schema=OFF; PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr)
        != SQLITE_OK)
        return Base::failure(QString::fromUtf8(sqlite.errmsg(connection)));
    QDeadlineTimer timer(deadline);
    sqlite.progressHandler(connection, placesProgressSteps, placesDeadlinePassed, &timer);
    if (const std::optional<QString> failure = placesSchemaFailure(sqlite, connection))
        return Base::failure(*failure);
    sqlite3_stmt* statement = nullptr;
    if (sqlite.prepareV2(connection, placesQuery, -1, &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite.finalize(statement);
        return Base::failure(QString::fromUtf8(sqlite.errmsg(connection)));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finaliser(statement, sqlite.finalize);
    QList<Bookmark> bookmarks;
    // Rows come folder by folder: one text per folder, shared by its
    // bookmarks. A missing title and an empty one both mean no folder.
    std::optional<QByteArray> lastFolderTitle;
    std::optional<QString> folder;
    int step = SQLITE_ROW;
    while ((step = sqlite.step(statement)) == SQLITE_ROW) {
        const auto address = placesColumnText(sqlite, statement, 1);
        const auto url = address ? Bookmark::allowedAddress(*address) : std::nullopt;
        if (!url)
            continue;
        const auto* title = reinterpret_cast<const char*>(sqlite.columnText(statement, 2));
        const QByteArrayView titleBytes(title, title ? sqlite.columnBytes(statement, 2) : 0);
        if (!lastFolderTitle || titleBytes != QByteArrayView(*lastFolderTitle)) {
            lastFolderTitle = titleBytes.toByteArray();
            folder = QString::fromUtf8(titleBytes);
            if (folder->isEmpty() || isFirefoxRootFolder(*folder))
                folder.reset();
        }
        bookmarks.append(Bookmark{placesColumnText(sqlite, statement, 0).value_or(QString()), *url, folder,
                                  Core::BookmarkBrowser::firefox});
    }
    if (step == SQLITE_INTERRUPT)
        return Base::failure(QStringLiteral("The bookmarks database took too long to read"));
    if (step != SQLITE_DONE)
        return Base::failure(QString::fromUtf8(sqlite.errmsg(connection)));
    return bookmarks;
}

} // namespace Features::Palette
