#include "Base/Files/RegularFile.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/SystemError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Base {

Result<std::optional<QByteArray>> RegularFile::read(const QString& path, qsizetype cap)
{
    const QByteArray name = QFile::encodeName(path);
    // A device is not even opened: opening some does something (a terminal
    // becomes the controlling one, a watchdog starts).
    struct stat named {};
    if (::stat(name.constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return failure(QStringLiteral("It is not a regular file."));
    // Opening a FIFO without O_NONBLOCK waits for a writer that may never
    // come; what took the name's place since is looked at again below.
    const FileDescriptor file(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isValid()) {
        if (errno == ENOENT)
            return std::optional<QByteArray>();
        return failure(systemErrorText(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failure(systemErrorText(errno));
    if (!S_ISREG(status.st_mode))
        return failure(QStringLiteral("It is not a regular file."));
    if (status.st_size > cap)
        return failure(QStringLiteral("It is larger than %1 bytes.").arg(cap));
    // The file may grow while it is read: one byte past the cap tells.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() > cap)
                return failure(QStringLiteral("It is larger than %1 bytes.").arg(cap));
            bytes.resize(std::min(cap + 1, bytes.size() * 2 + 4096));
        }
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(systemErrorText(errno));
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return std::optional<QByteArray>(std::move(bytes));
}

} // namespace Base
