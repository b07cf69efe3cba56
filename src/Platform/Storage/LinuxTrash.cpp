#include "Platform/Storage/LinuxTrash.h"

#include "Base/Files/DirectorySizer.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/SystemError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Platform::Linux {

namespace {

using Base::FileDescriptor;

// O_NONBLOCK keeps a FIFO from blocking the open; O_DIRECTORY refuses it anyway.
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

FileDescriptor openDirectory(int parent, const char* name)
{
    return FileDescriptor(::openat(parent, name, directoryFlags));
}

// The names in a folder, read in full before anything in it changes.
std::optional<std::vector<std::string>> entryNames(int folder, int* failure)
{
    FileDescriptor copy(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    DIR* stream = copy.isValid() ? ::fdopendir(copy.get()) : nullptr;
    if (!stream) {
        *failure = errno;
        return std::nullopt;
    }
    copy.release(); // the stream owns it now
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(stream)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    *failure = errno;
    ::closedir(stream);
    if (*failure != 0)
        return std::nullopt;
    return names;
}

// Allocated bytes of an entry, a folder with everything below it as the
// disk sizer counts it. Links add only themselves and are not followed.
// Nothing when the entry itself cannot be looked at or the folder's total
// would be wrong.
std::optional<qint64> entrySize(int parent, const QString& folderPath, const std::string& name)
{
    struct stat info {};
    if (::fstatat(parent, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (!S_ISDIR(info.st_mode))
        return qint64(info.st_blocks) * 512;
    const auto measured = Base::DirectorySizer::measure(folderPath + u'/' + QFile::decodeName(name.c_str()));
    if (!measured)
        return std::nullopt;
    return measured->bytes;
}

// A folder of the person's that was made read-only (module caches are) would
// otherwise keep its contents in the Trash for good.
void allowRemovingFrom(int folder)
{
    struct stat info {};
    if (::fstat(folder, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & S_IRWXU) != S_IRWXU)
        ::fchmod(folder, (info.st_mode & 07777) | S_IRWXU);
}

// Removes an entry and everything below it, working only through descriptors
// of folders opened without following links. Gives 0, or the error of the
// first part that stays.
int removeEntry(int parent, const char* name)
{
    const FileDescriptor folder = openDirectory(parent, name);
    if (!folder.isValid()) {
        if (errno == ENOENT)
            return 0;
        if (errno != ENOTDIR && errno != ELOOP)
            return errno;
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT ? 0 : errno;
    }
    allowRemovingFrom(folder.get());
    int failure = 0;
    const auto names = entryNames(folder.get(), &failure);
    if (!names)
        return failure;
    for (const std::string& child : *names) {
        const int error = removeEntry(folder.get(), child.c_str());
        if (failure == 0)
            failure = error;
    }
    if (failure != 0)
        return failure;
    return ::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno;
}

// The Trash's folder of items and its names. A Trash that was never used has
// no folder and holds nothing.
struct ItemsFolder {
    FileDescriptor root;
    FileDescriptor files;
    std::vector<std::string> names;
    int error = 0;
};

FileDescriptor openWithoutLinks(const QString& path);

// A drive's Trash is opened with no link anywhere on its path; the home
// Trash may lie below a linked home folder.
ItemsFolder openItems(const QString& root, bool linksAllowed)
{
    ItemsFolder items;
    items.root = linksAllowed ? FileDescriptor(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
                              : openWithoutLinks(root);
    if (items.root.isValid())
        items.files = openDirectory(items.root.get(), "files");
    if (!items.files.isValid()) {
        items.error = errno == ENOENT ? 0 : errno;
        return items;
    }
    if (auto names = entryNames(items.files.get(), &items.error))
        items.names = std::move(*names);
    return items;
}

// Opens a folder by an absolute path in which no component may be a link:
// a folder swapped for a link after it was checked opens nothing.
FileDescriptor openWithoutLinks(const QString& path)
{
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    return FileDescriptor(int(::syscall(SYS_openat2, AT_FDCWD, QFile::encodeName(path).constData(), &how, sizeof how)));
}

// The folder `name` in `parent`, made owner-only when missing; never a link.
FileDescriptor ownFolder(int parent, const char* name)
{
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return {};
    return openDirectory(parent, name);
}

QString uidText()
{
    return QString::number(::getuid());
}

QString inTopFolder(const QString& top, const QString& name)
{
    return (top == QLatin1String("/") ? QString() : top) + u'/' + name;
}

bool isOwnFolder(int parent, const char* name)
{
    struct stat info {};
    return ::fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

// This user's Trash folders that already exist on the drive mounted at `top`:
// ".Trash/<uid>" under a real, sticky ".Trash", and ".Trash-<uid>".
QStringList existingDriveTrashes(const QString& top)
{
    QStringList found;
    const FileDescriptor topFolder = openWithoutLinks(top);
    if (!topFolder.isValid())
        return found;
    const QByteArray uid = QFile::encodeName(uidText());
    struct stat shared {};
    if (::fstatat(topFolder.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode)
        && (shared.st_mode & S_ISVTX)) {
        const FileDescriptor sharedFolder = openDirectory(topFolder.get(), ".Trash");
        if (sharedFolder.isValid() && isOwnFolder(sharedFolder.get(), uid.constData()))
            found.append(inTopFolder(top, QStringLiteral(".Trash/") + uidText()));
    }
    if (isOwnFolder(topFolder.get(), (".Trash-" + uid).constData()))
        found.append(inTopFolder(top, QStringLiteral(".Trash-") + uidText()));
    return found;
}

// Device and inode, so that a Trash reached twice (a bind mount, the home
// folder's own drive) counts once.
std::optional<std::pair<dev_t, ino_t>> folderIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair{info.st_dev, info.st_ino};
}

// "/media/me/USB: Permission denied" for a drive, the bare reason at home.
QString placedError(const QString& place, int error)
{
    const QString reason = Base::systemErrorText(error);
    return place.isEmpty() ? reason : place + QStringLiteral(": ") + reason;
}

Base::Failure systemFailure(int error)
{
    return Base::failure(Base::systemErrorText(error));
}

// The top folder of the file system holding `path` (absolute, resolved):
// the highest folder on the way up that is still on that device.
QString topFolderOf(const QString& path, dev_t device)
{
    QString top = path;
    QString up = path;
    while (up != QLatin1String("/")) {
        up = QFileInfo(up).path();
        struct stat info {};
        if (::lstat(QFile::encodeName(up).constData(), &info) != 0 || info.st_dev != device)
            break;
        top = up;
    }
    return top;
}

// A disk's own Trash for this user: ".Trash/<uid>" under its top folder when
// ".Trash" is a real, sticky folder, else ".Trash-<uid>", owner-only.
FileDescriptor topFolderTrash(const QString& top, QString* path)
{
    const FileDescriptor topFolder = openWithoutLinks(top);
    if (!topFolder.isValid())
        return {};
    struct stat shared {};
    if (::fstatat(topFolder.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode)
        && (shared.st_mode & S_ISVTX)) {
        const FileDescriptor sharedFolder = openDirectory(topFolder.get(), ".Trash");
        if (sharedFolder.isValid()) {
            FileDescriptor own = ownFolder(sharedFolder.get(), QFile::encodeName(uidText()).constData());
            struct stat info {};
            if (own.isValid() && ::fstat(own.get(), &info) == 0 && info.st_uid == ::getuid()) {
                *path = top + QStringLiteral("/.Trash/") + uidText();
                return own;
            }
        }
    }
    const QByteArray name = ".Trash-" + QFile::encodeName(uidText());
    FileDescriptor own = ownFolder(topFolder.get(), name.constData());
    struct stat info {};
    if (!own.isValid() || ::fstat(own.get(), &info) != 0 || info.st_uid != ::getuid())
        return {};
    *path = inTopFolder(top, QFile::decodeName(name));
    return own;
}

QByteArray trashInfo(const QString& originalPath)
{
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(originalPath, "/") + "\nDeletionDate="
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toLatin1() + '\n';
}

bool writeAll(int file, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(file, data.constData() + done, size_t(data.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::fsync(file) == 0;
}

// "name", then "name.2", "name.3", ...: the first free name in the Trash.
std::string trashName(const std::string& name, int attempt)
{
    return attempt == 1 ? name : name + '.' + std::to_string(attempt);
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

LinuxTrash::LinuxTrash()
    : LinuxTrash(homeTrash(), &LinuxTrash::currentMounts)
{
}

LinuxTrash::LinuxTrash(QString root, Mounts mounts)
    : m_root(std::move(root))
    , m_mounts(std::move(mounts))
{
}

MountTable LinuxTrash::currentMounts()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return MountTable::parse(file.readAll());
}

QList<LinuxTrash::Folder> LinuxTrash::folders() const
{
    QList<Folder> found{{m_root, QString()}};
    if (!m_mounts)
        return found;
    QList<std::pair<dev_t, ino_t>> seen;
    if (const auto home = folderIdentity(m_root))
        seen.append(*home);
    for (const MountTable::Mount& mount : m_mounts().localMounts()) {
        for (const QString& path : existingDriveTrashes(mount.mountPoint)) {
            const auto identity = folderIdentity(path);
            if (!identity || seen.contains(*identity))
                continue;
            seen.append(*identity);
            found.append({path, mount.mountPoint});
        }
    }
    return found;
}

QString LinuxTrash::homeTrash()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = QDir::isAbsolutePath(data) ? data : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Trash");
}

Base::Result<TrashMeasurement> LinuxTrash::measure()
{
    TrashMeasurement measurement;
    for (const Folder& folder : folders()) {
        const ItemsFolder items = openItems(folder.path, folder.place.isEmpty());
        if (items.error != 0) {
            // A drive whose Trash cannot be listed is named when emptying.
            if (folder.place.isEmpty())
                return Base::failure(Base::systemErrorText(items.error));
            continue;
        }
        const QString filesFolder = folder.path + QStringLiteral("/files");
        for (const std::string& name : items.names)
            measurement.itemSizes.append(entrySize(items.files.get(), filesFolder, name));
    }
    return measurement;
}

Base::Result<TrashEmptying> LinuxTrash::empty()
{
    TrashEmptying emptying;
    QStringList errors;
    bool openedAny = false;
    for (const Folder& folder : folders()) {
        const ItemsFolder items = openItems(folder.path, folder.place.isEmpty());
        if (items.error != 0) {
            errors.append(placedError(folder.place, items.error));
            continue;
        }
        openedAny = true;
        const FileDescriptor info = items.root.isValid() ? openDirectory(items.root.get(), "info") : FileDescriptor();
        int firstError = 0;
        for (const std::string& name : items.names) {
            if (const int error = removeEntry(items.files.get(), name.c_str()); error != 0) {
                ++emptying.kept;
                firstError = firstError != 0 ? firstError : error;
                continue;
            }
            if (info.isValid())
                ::unlinkat(info.get(), (name + ".trashinfo").c_str(), 0);
        }
        if (firstError != 0)
            errors.append(placedError(folder.place, firstError));
    }
    if (!openedAny)
        return Base::failure(errors.join(QStringLiteral("; ")));
    emptying.error = errors.join(QStringLiteral("; "));
    return emptying;
}

Base::Result<QString> LinuxTrash::moveToTrash(const QString& folder, const QString& name)
{
    if (!isPlainName(name) || !QDir::isAbsolutePath(folder))
        return Base::failure(QStringLiteral("Not a place that can go to the Trash."));
    const FileDescriptor parent = openWithoutLinks(folder);
    if (!parent.isValid())
        return systemFailure(errno);
    const QByteArray entryName = QFile::encodeName(name);
    struct stat entry {};
    if (::fstatat(parent.get(), entryName.constData(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return systemFailure(errno);

    // The home Trash when it is on the entry's disk, else that disk's own.
    QDir().mkpath(QFileInfo(m_root).path());
    ::mkdir(QFile::encodeName(m_root).constData(), 0700);
    QString trashPath = QFileInfo(m_root).canonicalFilePath();
    FileDescriptor trash = trashPath.isEmpty() ? FileDescriptor() : openWithoutLinks(trashPath);
    struct stat trashInfoStatus {};
    if (!trash.isValid() || ::fstat(trash.get(), &trashInfoStatus) != 0 || trashInfoStatus.st_dev != entry.st_dev)
        trash = topFolderTrash(topFolderOf(folder, entry.st_dev), &trashPath);
    if (!trash.isValid())
        return Base::failure(QStringLiteral("There is no Trash on the disk that holds it."));
    const FileDescriptor info = ownFolder(trash.get(), "info");
    const FileDescriptor files = ownFolder(trash.get(), "files");
    if (!info.isValid() || !files.isValid())
        return systemFailure(errno);

    const QString original = folder == QLatin1String("/") ? u'/' + name : folder + u'/' + name;
    const QByteArray record = trashInfo(original);
    for (int attempt = 1; attempt < 10'000; ++attempt) {
        const std::string candidate = trashName(entryName.toStdString(), attempt);
        const std::string infoName = candidate + ".trashinfo";
        // The record claims the name; whoever made it first owns it.
        const FileDescriptor infoFile(::openat(info.get(), infoName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (!infoFile.isValid()) {
            if (errno == EEXIST)
                continue;
            return systemFailure(errno);
        }
        if (!writeAll(infoFile.get(), record)) {
            const int error = errno;
            ::unlinkat(info.get(), infoName.c_str(), 0);
            return systemFailure(error);
        }
        if (::renameat2(parent.get(), entryName.constData(), files.get(), candidate.c_str(), RENAME_NOREPLACE) == 0)
            return trashPath + QStringLiteral("/files/") + QFile::decodeName(candidate.c_str());
        const int error = errno;
        ::unlinkat(info.get(), infoName.c_str(), 0);
        if (error != EEXIST)
            return systemFailure(error);
    }
    return Base::failure(QStringLiteral("The Trash has no free name for it."));
}

Base::Result<void> LinuxTrash::putBack(const QString& trashed, const QString& folder, const QString& name)
{
    // Only something that lies in a Trash's files folder goes back.
    const QString filesFolder = QFileInfo(QFileInfo(trashed).path()).canonicalFilePath();
    const QString trashName = QFileInfo(trashed).fileName();
    const QString trashRoot = QFileInfo(filesFolder).path();
    const QString trashRootName = QFileInfo(trashRoot).fileName();
    const bool isTrash = trashRoot == QFileInfo(m_root).canonicalFilePath()
                         || trashRootName == QStringLiteral(".Trash-") + uidText()
                         || (trashRootName == uidText() && QFileInfo(trashRoot).path().endsWith(QLatin1String("/.Trash")));
    if (filesFolder.isEmpty() || QFileInfo(filesFolder).fileName() != QLatin1String("files") || !isTrash
        || !isPlainName(trashName) || !isPlainName(name) || !QDir::isAbsolutePath(folder))
        return Base::failure(QStringLiteral("Not an item of the Trash."));
    const FileDescriptor files = openWithoutLinks(filesFolder);
    if (!files.isValid())
        return systemFailure(errno);
    if (!QDir().mkpath(folder))
        return Base::failure(QStringLiteral("The folder it was in could not be made again."));
    const FileDescriptor parent = openWithoutLinks(folder);
    if (!parent.isValid())
        return systemFailure(errno);
    const QByteArray from = QFile::encodeName(trashName);
    if (::renameat2(files.get(), from.constData(), parent.get(), QFile::encodeName(name).constData(), RENAME_NOREPLACE) != 0)
        return systemFailure(errno);
    if (const FileDescriptor info = openWithoutLinks(trashRoot + QStringLiteral("/info")); info.isValid())
        ::unlinkat(info.get(), (from + ".trashinfo").constData(), 0);
    return {};
}

} // namespace Platform::Linux
