#include "Platform/Storage/LinuxTrash.h"

#include "Base/Files/DirectorySizer.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/SystemError.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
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

ItemsFolder openItems(const QString& root)
{
    ItemsFolder items;
    items.root = FileDescriptor(::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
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

} // namespace

LinuxTrash::LinuxTrash()
    : LinuxTrash(homeTrash())
{
}

LinuxTrash::LinuxTrash(QString root)
    : m_root(std::move(root))
{
}

QString LinuxTrash::homeTrash()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString base = QDir::isAbsolutePath(data) ? data : QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Trash");
}

Base::Result<TrashMeasurement> LinuxTrash::measure()
{
    const ItemsFolder items = openItems(m_root);
    if (items.error != 0)
        return Base::failure(Base::systemErrorText(items.error));
    TrashMeasurement measurement;
    measurement.itemSizes.reserve(qsizetype(items.names.size()));
    const QString filesFolder = m_root + QStringLiteral("/files");
    for (const std::string& name : items.names)
        measurement.itemSizes.append(entrySize(items.files.get(), filesFolder, name));
    return measurement;
}

Base::Result<TrashEmptying> LinuxTrash::empty()
{
    const ItemsFolder items = openItems(m_root);
    if (items.error != 0)
        return Base::failure(Base::systemErrorText(items.error));
    const FileDescriptor info = items.root.isValid() ? openDirectory(items.root.get(), "info") : FileDescriptor();
    TrashEmptying emptying;
    for (const std::string& name : items.names) {
        if (const int error = removeEntry(items.files.get(), name.c_str()); error != 0) {
            ++emptying.kept;
            if (emptying.error.isEmpty())
                emptying.error = Base::systemErrorText(error);
            continue;
        }
        if (info.isValid())
            ::unlinkat(info.get(), (name + ".trashinfo").c_str(), 0);
    }
    return emptying;
}

} // namespace Platform::Linux
