#include "Features/Palette/Sources/FirefoxBookmarks.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Log/Log.h"
#include "Features/Palette/Sources/BookmarkFile.h"
#include "Platform/System/LoadedLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cerrno>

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
    Platform::LoadedLibrary::Function<&sqlite3_close> close;
    Platform::LoadedLibrary::Function<&sqlite3_column_bytes> columnBytes;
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
    QFile file(QDir(dataFolder).filePath(QStringLiteral("profiles.ini")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString ini = decoder.decode(file.readAll());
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

Base::Result<QList<Bookmark>> FirefoxBookmarks::query(const QString& copy, int busyTimeoutMs)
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
    sqlite3_stmt* statement = nullptr;
    if (sqlite.prepareV2(connection, placesQuery, -1, &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite.finalize(statement);
        return Base::failure(QString::fromUtf8(sqlite.errmsg(connection)));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finaliser(statement, sqlite.finalize);
    QList<Bookmark> bookmarks;
    int step = SQLITE_ROW;
    while ((step = sqlite.step(statement)) == SQLITE_ROW) {
        const auto address = placesColumnText(sqlite, statement, 1);
        const auto url = address ? Bookmark::allowedAddress(*address) : std::nullopt;
        if (!url)
            continue;
        std::optional<QString> folder = placesColumnText(sqlite, statement, 2);
        if (folder && (folder->isEmpty() || isFirefoxRootFolder(*folder)))
            folder.reset();
        bookmarks.append(Bookmark{placesColumnText(sqlite, statement, 0).value_or(QString()), *url, folder,
                                  Core::BookmarkBrowser::firefox});
    }
    if (step != SQLITE_DONE)
        return Base::failure(QString::fromUtf8(sqlite.errmsg(connection)));
    return bookmarks;
}

} // namespace Features::Palette
