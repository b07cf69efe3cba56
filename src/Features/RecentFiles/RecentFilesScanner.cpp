#include "Features/RecentFiles/RecentFilesScanner.h"

#include "Features/RecentFiles/PartialDownloadName.h"

#include <QFile>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <vector>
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

qint64 modificationMilliseconds(const struct stat& status)
{
    return qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
}

// An item kept by the scan, until it is known to be among the newest.
struct Candidate {
    qint64 modified = 0;
    qsizetype order = 0; // of discovery: folder order, then listing order
    qsizetype folder = 0;
    QString name;
    qint64 size = 0;
    bool isDirectory = false;
};

} // namespace

RecentFilesScanner::Result RecentFilesScanner::scan(const QList<WatchedFolder>& folders, int limit)
{
    Result result;
    std::vector<Candidate> candidates;
    for (qsizetype folderIndex = 0; folderIndex < folders.size(); ++folderIndex) {
        const WatchedFolder& folder = folders.at(folderIndex);
        int error = 0;
        const auto entries = listFolder(folder.url, error);
        if (!entries) {
            if (error != ENOENT && error != ENOTDIR)
                result.denied.append(folder.label);
            continue;
        }
        QSet<QString> names;
        names.reserve(entries->size());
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
            candidates.push_back({modificationMilliseconds(entry.status), qsizetype(candidates.size()), folderIndex,
                                  entry.name, size, isDirectory});
        }
    }
    // Newest first, equal dates in discovery order: the same as a stable
    // sort, but only the kept part is put in order.
    const auto newerFirst = [](const Candidate& a, const Candidate& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.order < b.order;
    };
    const auto kept = candidates.begin() + std::min<qsizetype>(std::max(limit, 0), qsizetype(candidates.size()));
    std::partial_sort(candidates.begin(), kept, candidates.end(), newerFirst);
    for (auto candidate = candidates.begin(); candidate != kept; ++candidate) {
        const WatchedFolder& folder = folders.at(candidate->folder);
        result.files.append({folder.url + u'/' + candidate->name, candidate->name, folder.label, candidate->size,
                             QDateTime::fromMSecsSinceEpoch(candidate->modified, QTimeZone::utc()), candidate->isDirectory});
    }
    return result;
}

} // namespace Features::RecentFiles
