#include "Base/Files/FreeName.h"

#include "Base/Files/FileDescriptor.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Base {

FreeName::Outcome FreeName::place(const QString& folder, const QString& name, bool keepsExtension,
                                  const std::function<int(const QString& path)>& take)
{
    const QDir dir(folder);
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        const QString path = dir.filePath(numberedName(name, attempt, keepsExtension));
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) == 0)
            continue;
        const int error = take(path);
        if (error == 0)
            return {path, 0};
        if (error != EEXIST)
            return {std::nullopt, error};
    }
    return {};
}

int FreeName::createWith(const QString& path, const QByteArray& bytes)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int descriptor = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return errno;
    int error = Base::FileDescriptor::writeAll(descriptor, bytes) ? 0 : errno;
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(encoded.constData());
        // Never EEXIST here: the name is ours, so a retry under the next number would only fail again.
        return error == EEXIST ? EIO : error;
    }
    return 0;
}

} // namespace Base
