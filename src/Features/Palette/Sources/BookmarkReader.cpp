#include "Features/Palette/Sources/BookmarkReader.h"

#include "Base/Files/ApplicationSupport.h"
#include "Features/Palette/Sources/BookmarkFile.h"
#include "Features/Palette/Sources/ChromiumBookmarks.h"
#include "Features/Palette/Sources/FirefoxBookmarks.h"
#include "Features/Palette/Sources/SafariBookmarks.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Palette {

using Core::BookmarkBrowser;

namespace {

constexpr int fallbackChromiumProfiles = 30;

QByteArray bookmarkNativePath(const QString& path)
{
    return QFile::encodeName(path);
}

std::optional<struct stat> bookmarkStat(const QString& path)
{
    struct stat status {};
    if (::stat(bookmarkNativePath(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isBookmarkFile(const QString& path)
{
    const auto status = bookmarkStat(path);
    return status && S_ISREG(status->st_mode);
}

// A run of digits without its leading zeros.
QStringView profileDigitRun(const QString& text, qsizetype& at)
{
    while (at < text.size() && text[at] == u'0' && at + 1 < text.size() && text[at + 1].isDigit())
        ++at;
    const qsizetype start = at;
    while (at < text.size() && text[at].isDigit())
        ++at;
    return QStringView(text).sliced(start, at - start);
}

// "Profile 2" before "Profile 10": runs of digits compare by value.
bool profileNameLess(const QString& left, const QString& right)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < left.size() && j < right.size()) {
        if (left[i].isDigit() && right[j].isDigit()) {
            const QStringView a = profileDigitRun(left, i);
            const QStringView b = profileDigitRun(right, j);
            if (a.size() != b.size())
                return a.size() < b.size();
            if (a != b)
                return a < b;
            continue;
        }
        if (left[i] != right[j])
            return left[i] < right[j];
        ++i;
        ++j;
    }
    return left.size() - i < right.size() - j;
}

// Names of a folder's entries; none when it cannot be listed.
std::optional<QStringList> profileFolderEntries(const QString& folder)
{
    DIR* directory = ::opendir(bookmarkNativePath(folder).constData());
    if (!directory)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(directory))
        names.append(QFile::decodeName(entry->d_name));
    ::closedir(directory);
    return names;
}

BookmarkFileRead parsedFile(BookmarkBrowser browser, const QString& path)
{
    auto loaded = BookmarkFile::load(path);
    if (auto* failure = std::get_if<BookmarkFailure>(&loaded))
        return *failure;
    const QByteArray& bytes = std::get<QByteArray>(loaded);
    Base::Result<QList<Bookmark>> parsed = browser == BookmarkBrowser::safari
                                               ? SafariBookmarks::parse(bytes)
                                               : ChromiumBookmarks::parse(bytes, browser);
    if (!parsed)
        return BookmarkFailure{parsed.error()};
    return std::move(parsed).value();
}

QStringList firefoxProfileLists(const QString& home)
{
    QStringList lists;
    for (const QString& folder : BookmarkReader::dataFolders(BookmarkBrowser::firefox, home))
        lists.append(folder + QStringLiteral("/profiles.ini"));
    return lists;
}

// Without any database: refused when a profiles.ini is there but may not be read.
BookmarkReadOutcome firefoxWithoutDatabases(const QString& home)
{
    for (const QString& list : firefoxProfileLists(home)) {
        auto loaded = BookmarkFile::load(list);
        if (const auto* failure = std::get_if<BookmarkFailure>(&loaded); failure && failure->isRefusal())
            return BookmarkReadOutcome::refused();
    }
    return BookmarkReadOutcome::notFound();
}

} // namespace

BookmarkReader::Clock BookmarkReader::steadyClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

QStringList BookmarkReader::dataFolders(BookmarkBrowser browser, const QString& home)
{
    // Own folder, snap, flatpak.
    static const QMap<BookmarkBrowser, QStringList> relative{
        {BookmarkBrowser::chrome, {".config/google-chrome", ".var/app/com.google.Chrome/config/google-chrome"}},
        {BookmarkBrowser::brave,
         {".config/BraveSoftware/Brave-Browser", "snap/brave/current/.config/BraveSoftware/Brave-Browser",
          ".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser"}},
        {BookmarkBrowser::edge, {".config/microsoft-edge", ".var/app/com.microsoft.Edge/config/microsoft-edge"}},
        {BookmarkBrowser::vivaldi,
         {".config/vivaldi", "snap/vivaldi/current/.config/vivaldi", ".var/app/com.vivaldi.Vivaldi/config/vivaldi"}},
        {BookmarkBrowser::chromium,
         {".config/chromium", "snap/chromium/common/chromium", ".var/app/org.chromium.Chromium/config/chromium"}},
        {BookmarkBrowser::firefox,
         {".mozilla/firefox", "snap/firefox/common/.mozilla/firefox", ".var/app/org.mozilla.firefox/.mozilla/firefox"}},
    };
    QStringList folders;
    for (const QString& path : relative.value(browser))
        folders.append(QDir(home).filePath(path));
    return folders;
}

QStringList BookmarkReader::files(BookmarkBrowser browser, const QString& home)
{
    QStringList found;
    for (const QString& folder : dataFolders(browser, home)) {
        if (browser == BookmarkBrowser::firefox) {
            found.append(FirefoxBookmarks::databases(folder));
            continue;
        }
        for (const QString& profile : chromiumProfiles(folder)) {
            const QString candidate = folder + QLatin1Char('/') + profile + QStringLiteral("/Bookmarks");
            if (isBookmarkFile(candidate))
                found.append(candidate);
        }
    }
    return found;
}

QStringList BookmarkReader::chromiumProfiles(const QString& dataFolder)
{
    // A folder that is not there holds no profile: trying names below it is wasted work.
    if (!bookmarkStat(dataFolder))
        return {};
    QStringList names;
    if (const auto entries = profileFolderEntries(dataFolder)) {
        names = *entries;
    } else {
        names.append(QStringLiteral("Default"));
        for (int number = 1; number <= fallbackChromiumProfiles; ++number)
            names.append(QStringLiteral("Profile %1").arg(number));
    }
    names.removeIf([](const QString& name) {
        return name != QLatin1String("Default") && !name.startsWith(QLatin1String("Profile "));
    });
    std::sort(names.begin(), names.end(), [](const QString& left, const QString& right) {
        if ((left == QLatin1String("Default")) != (right == QLatin1String("Default")))
            return left == QLatin1String("Default");
        return profileNameLess(left, right);
    });
    return names;
}

QMap<QString, qint64> BookmarkReader::stamps(BookmarkBrowser browser, const QString& home)
{
    QStringList paths = files(browser, home);
    if (browser == BookmarkBrowser::firefox) {
        paths.append(firefoxProfileLists(home));
        const QStringList withoutLogs = paths;
        for (const QString& path : withoutLogs)
            paths.append(path + QStringLiteral("-wal"));
    }
    QMap<QString, qint64> stamped;
    for (const QString& path : paths) {
        if (const auto status = bookmarkStat(path))
            stamped.insert(path, qint64(status->st_mtim.tv_sec) * 1'000'000'000 + status->st_mtim.tv_nsec);
    }
    return stamped;
}

BrowserBookmarks BookmarkReader::read(BookmarkBrowser browser, const QString& home, const QString& temporaryParent,
                                      const Clock& clock)
{
    const qint64 start = clock();
    BrowserBookmarks result{browser, {}, BookmarkReadOutcome::notFound(), stamps(browser, home)};
    const QStringList paths = files(browser, home);
    if (paths.isEmpty()) {
        if (browser == BookmarkBrowser::firefox)
            result.outcome = firefoxWithoutDatabases(home);
        return result;
    }
    QList<BookmarkFileRead> reads;
    for (const QString& path : paths)
        reads.append(browser == BookmarkBrowser::firefox ? FirefoxBookmarks::read(path, temporaryParent)
                                                         : parsedFile(browser, path));
    BrowserBookmarks combinedReads = combined(browser, reads, 0);
    result.bookmarks = std::move(combinedReads.bookmarks);
    result.outcome = combinedReads.outcome;
    if (result.outcome.kind == BookmarkReadOutcome::Kind::read)
        result.outcome.milliseconds = clock() - start;
    return result;
}

BrowserBookmarks BookmarkReader::combined(BookmarkBrowser browser, const QList<BookmarkFileRead>& reads,
                                          qint64 milliseconds)
{
    QList<Bookmark> bookmarks;
    bool refused = false;
    QString failure;
    for (const BookmarkFileRead& read : reads) {
        if (const auto* found = std::get_if<QList<Bookmark>>(&read)) {
            bookmarks.append(*found);
            continue;
        }
        const BookmarkFailure& failed = std::get<BookmarkFailure>(read);
        if (failed.isRefusal())
            refused = true;
        else
            failure = failed.description;
    }
    BrowserBookmarks result{browser, deduplicated(bookmarks), {}, {}};
    if (result.bookmarks.isEmpty() && refused)
        result.outcome = BookmarkReadOutcome::refused();
    else if (result.bookmarks.isEmpty() && !failure.isEmpty())
        result.outcome = BookmarkReadOutcome::failed(failure);
    else
        result.outcome = BookmarkReadOutcome::read(result.bookmarks.size(), milliseconds);
    return result;
}

QList<Bookmark> BookmarkReader::deduplicated(const QList<Bookmark>& bookmarks)
{
    QSet<QString> seen;
    QList<Bookmark> kept;
    kept.reserve(bookmarks.size());
    for (const Bookmark& bookmark : bookmarks) {
        const QString key = Core::nameOf(bookmark.browser) + QLatin1Char(' ') + bookmark.url.toString(QUrl::FullyEncoded);
        if (!seen.contains(key)) {
            seen.insert(key);
            kept.append(bookmark);
        }
    }
    return kept;
}

QString BookmarkReader::privateTemporaryParent()
{
    const bool portable = QDir::isAbsolutePath(qEnvironmentVariable("TESSARY_HOME"));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!portable && QDir::isAbsolutePath(runtime)) {
        const auto status = bookmarkStat(runtime);
        if (status && S_ISDIR(status->st_mode) && status->st_uid == ::getuid() && (status->st_mode & 077) == 0)
            return runtime;
    }
    return Base::ApplicationSupport::subdirectory(QStringLiteral("Temporary"));
}

} // namespace Features::Palette
