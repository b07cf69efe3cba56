#include "Features/RecentFiles/RecentFilesScanner.h"

#include "Features/RecentFiles/PartialDownloadName.h"

#include <QFile>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace Features::RecentFiles {

namespace {

struct ListedEntry {
    QString name;
    struct stat status;
};

// The folder's entries with their own status (links not followed); none,
// with the reason in `error`, when the folder cannot be opened.
std::optional<QList<ListedEntry>> listFolder(const QString& folder, int& error)
{
    DIR* directory = ::opendir(QFile::encodeName(folder).constData());
    if (!directory) {
        error = errno;
        return std::nullopt;
    }
    QList<ListedEntry> entries;
    const int descriptor = ::dirfd(directory);
    while (const dirent* entry = ::readdir(directory)) {
        if (entry->d_name[0] == '.') // hidden, and the dot entries
            continue;
        ListedEntry listed{QFile::decodeName(entry->d_name), {}};
        if (::fstatat(descriptor, entry->d_name, &listed.status, AT_SYMLINK_NOFOLLOW) == 0)
            entries.append(std::move(listed));
    }
    ::closedir(directory);
    return entries;
}

QDateTime modificationTime(const struct stat& status)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000,
                                          QTimeZone::utc());
}

} // namespace

RecentFilesScanner::Result RecentFilesScanner::scan(const QList<WatchedFolder>& folders, int limit)
{
    Result result;
    for (const WatchedFolder& folder : folders) {
        int error = 0;
        const auto entries = listFolder(folder.url, error);
        if (!entries) {
            if (error != ENOENT && error != ENOTDIR)
                result.denied.append(folder.label);
            continue;
        }
        QSet<QString> names;
        for (const ListedEntry& entry : *entries)
            names.insert(entry.name);
        for (const ListedEntry& entry : *entries) {
            const bool isDirectory = S_ISDIR(entry.status.st_mode);
            if (PartialDownloadName::classify(entry.name, isDirectory))
                continue;
            const qint64 size = isDirectory ? 0 : qint64(entry.status.st_size);
            // The empty file a browser keeps beside the ".part" it writes.
            if (size == 0 && names.contains(entry.name + QStringLiteral(".part")))
                continue;
            result.files.append({folder.url + u'/' + entry.name, entry.name, folder.label, size,
                                 modificationTime(entry.status), isDirectory});
        }
    }
    std::stable_sort(result.files.begin(), result.files.end(),
                     [](const RecentFile& a, const RecentFile& b) { return a.modifiedAt > b.modifiedAt; });
    if (result.files.size() > limit)
        result.files.resize(std::max(limit, 0));
    return result;
}

} // namespace Features::RecentFiles
