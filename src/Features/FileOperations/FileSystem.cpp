#include "Features/FileOperations/FileSystem.h"

#include "Base/Files/FileDescriptor.h"

#include <QByteArray>
#include <QFile>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::FileOperations {

namespace {

QByteArray fileSystemPath(const QString& path)
{
    return QFile::encodeName(path);
}

// Closes on every way out.
struct FileSystemDescriptor {
    int number = -1;
    ~FileSystemDescriptor()
    {
        if (number >= 0)
            ::close(number);
    }
};

// copy_file_range where the kernel can (in-kernel, reflinks on some file
// systems); read and write where it cannot.
int fileSystemCopyBytes(int from, int to, off_t size)
{
    bool kernelCopy = true;
    off_t left = size;
    while (kernelCopy && left > 0) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, size_t(left), 0);
        if (copied > 0) {
            left -= copied;
            continue;
        }
        if (copied == 0)
            break; // the file shrank while it was copied
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)
            return errno;
        kernelCopy = false;
    }
    if (kernelCopy)
        return 0;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const std::ptrdiff_t got = Base::FileDescriptor::readAll(from, buffer);
        if (got == 0)
            return 0;
        if (got < 0 || !Base::FileDescriptor::writeAll(to, {buffer.data(), std::size_t(got)}))
            return errno;
    }
}

} // namespace

FileSystem::Kind FileSystem::kind(const QString& path) const
{
    struct stat status {};
    if (::lstat(fileSystemPath(path).constData(), &status) != 0)
        return Kind::missing;
    if (S_ISREG(status.st_mode))
        return Kind::file;
    if (S_ISDIR(status.st_mode))
        return Kind::directory;
    if (S_ISLNK(status.st_mode))
        return Kind::symbolicLink;
    return Kind::other;
}

std::optional<QString> FileSystem::resolved(const QString& path) const
{
    char* real = ::realpath(fileSystemPath(path).constData(), nullptr);
    if (!real)
        return std::nullopt;
    const QString result = QFile::decodeName(real);
    std::free(real);
    return result;
}

int FileSystem::renameNoReplace(const QString& from, const QString& to)
{
    return ::renameat2(AT_FDCWD, fileSystemPath(from).constData(), AT_FDCWD, fileSystemPath(to).constData(),
                       RENAME_NOREPLACE) == 0
        ? 0
        : errno;
}

int FileSystem::makeDirectory(const QString& path, unsigned mode)
{
    return ::mkdir(fileSystemPath(path).constData(), mode_t(mode)) == 0 ? 0 : errno;
}

int FileSystem::copyFile(const QString& from, const QString& to)
{
    FileSystemDescriptor source{::open(fileSystemPath(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC)};
    if (source.number < 0)
        return errno;
    struct stat status {};
    if (::fstat(source.number, &status) != 0)
        return errno;
    const QByteArray target = fileSystemPath(to);
    FileSystemDescriptor copy{::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)};
    if (copy.number < 0)
        return errno;
    int error = fileSystemCopyBytes(source.number, copy.number, status.st_size);
    if (error == 0 && ::fchmod(copy.number, status.st_mode & 07777) != 0)
        error = errno;
    const std::array<timespec, 2> times{status.st_atim, status.st_mtim};
    if (error == 0 && ::futimens(copy.number, times.data()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(target.constData()); // ours: made exclusively above
    return error;
}

int FileSystem::makeSymbolicLink(const QString& target, const QString& path)
{
    return ::symlink(fileSystemPath(target).constData(), fileSystemPath(path).constData()) == 0 ? 0 : errno;
}

std::optional<QString> FileSystem::linkTarget(const QString& path) const
{
    std::array<char, PATH_MAX + 1> buffer{};
    const ssize_t length = ::readlink(fileSystemPath(path).constData(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return std::nullopt;
    return QFile::decodeName(QByteArray(buffer.data(), length));
}

std::optional<QStringList> FileSystem::entries(const QString& folder) const
{
    DIR* directory = ::opendir(fileSystemPath(folder).constData());
    if (!directory)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(entry->d_name));
    }
    ::closedir(directory);
    return names;
}

int FileSystem::copyFolderAttributes(const QString& from, const QString& to)
{
    struct stat status {};
    if (::lstat(fileSystemPath(from).constData(), &status) != 0)
        return errno;
    const QByteArray target = fileSystemPath(to);
    if (::chmod(target.constData(), status.st_mode & 07777) != 0)
        return errno;
    const std::array<timespec, 2> times{status.st_atim, status.st_mtim};
    return ::utimensat(AT_FDCWD, target.constData(), times.data(), AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int FileSystem::removeTree(const QString& path)
{
    if (kind(path) == Kind::directory) {
        int error = 0;
        for (const QString& name : entries(path).value_or(QStringList{})) {
            if (const int failed = removeTree(path + u'/' + name); failed != 0 && error == 0)
                error = failed;
        }
        if (::rmdir(fileSystemPath(path).constData()) != 0 && error == 0)
            error = errno;
        return error;
    }
    return ::unlink(fileSystemPath(path).constData()) == 0 || errno == ENOENT ? 0 : errno;
}

int FileSystem::createFile(const QString& path, int& descriptor)
{
    descriptor = ::open(fileSystemPath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return descriptor >= 0 ? 0 : errno;
}

int FileSystem::link(const QString& from, const QString& to)
{
    return ::link(fileSystemPath(from).constData(), fileSystemPath(to).constData()) == 0 ? 0 : errno;
}

} // namespace Features::FileOperations
