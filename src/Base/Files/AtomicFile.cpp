#include "Base/Files/AtomicFile.h"

#include "Base/Files/FileDescriptor.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Base {

namespace {

bool writeAll(int descriptor, const QByteArray& data)
{
    const char* cursor = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, cursor, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        cursor += written;
        left -= written;
    }
    return true;
}

void syncFolder(const QByteArray& folder)
{
    const FileDescriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.isValid())
        ::fsync(descriptor.get());
}

// Thread-safe, unlike strerror: stores write from worker threads.
Failure fileFailure(int error)
{
    return failure(QString::fromStdString(std::system_category().message(error)));
}

bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

} // namespace

Result<void> AtomicFile::write(const QString& path, const QByteArray& data, int permissions)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkstemp creates the file with mode 0600 before a byte is written.
    FileDescriptor descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!descriptor.isValid())
        return fileFailure(errno);
    // The first error is the reason; cleaning up must not overwrite it.
    int error = 0;
    if (::fchmod(descriptor.get(), mode_t(permissions)) != 0 || !writeAll(descriptor.get(), data)
        || ::fsync(descriptor.get()) != 0)
        error = errno;
    if (!descriptor.close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return fileFailure(error);
    }
    syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
    return {};
}

Result<QString> AtomicFile::moveAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        QString aside = path + QStringLiteral(".unreadable-") + stamp;
        if (attempt > 1)
            aside += u'-' + QString::number(attempt);
        if (renameWithoutReplacing(from, QFile::encodeName(aside)))
            return aside;
        if (errno != EEXIST)
            return fileFailure(errno);
    }
    return fileFailure(EEXIST);
}

} // namespace Base
