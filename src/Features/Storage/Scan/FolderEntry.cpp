#include "Features/Storage/Scan/FolderEntry.h"

#include "Base/Files/FileDescriptor.h"

#include <QFile>
#include <QTimeZone>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Storage {

namespace {

std::optional<QDateTime> dateOfStatTime(const struct timespec& time)
{
    return FolderEntry::dateOf(time.tv_sec, time.tv_nsec);
}

FolderEntry entryOfStatus(QString name, const struct stat& status)
{
    FolderEntry entry;
    entry.name = std::move(name);
    entry.isDirectory = S_ISDIR(status.st_mode);
    entry.isSymbolicLink = S_ISLNK(status.st_mode);
    entry.isRegularFile = S_ISREG(status.st_mode);
    entry.modifiedAt = dateOfStatTime(status.st_mtim);
    entry.accessedAt = dateOfStatTime(status.st_atim);
    entry.allocatedBytes = qint64(status.st_blocks) * 512;
    entry.logicalBytes = qint64(status.st_size);
    entry.device = quint64(status.st_dev);
    entry.inode = quint64(status.st_ino);
    entry.links = quint64(status.st_nlink);
    return entry;
}

} // namespace

std::optional<QDateTime> FolderEntry::dateOf(qint64 seconds, qint64 nanoseconds)
{
    if (seconds == 0 && nanoseconds == 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + nanoseconds / 1'000'000, QTimeZone::utc());
}

QDateTime distantPast()
{
    static const QDateTime past(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
    return past;
}

std::vector<FolderEntry> FolderEntry::list(int folderDescriptor, int* skipped)
{
    std::vector<FolderEntry> entries;
    // The listing gets its own descriptor, so the caller's keeps its offset.
    const int listingDescriptor = ::openat(folderDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listingDescriptor < 0)
        return entries;
    DIR* directory = ::fdopendir(listingDescriptor);
    if (!directory) {
        ::close(listingDescriptor);
        return entries;
    }
    while (const dirent* item = ::readdir(directory)) {
        const char* name = item->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        struct stat status {};
        if (::fstatat(folderDescriptor, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (skipped)
                ++*skipped;
            continue;
        }
        entries.push_back(entryOfStatus(QFile::decodeName(name), status));
    }
    ::closedir(directory);
    return entries;
}

std::vector<FolderEntry> FolderEntry::list(const QString& path, int* skipped)
{
    const Base::FileDescriptor folder(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isValid())
        return {};
    return list(folder.get(), skipped);
}

std::optional<FolderEntry> FolderEntry::at(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'/');
    return entryOfStatus(slash < 0 ? path : path.mid(slash + 1), status);
}

} // namespace Features::Storage
