#include "Base/Files/SmallFile.h"

#include "Base/Files/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace Base {

std::optional<QByteArray> SmallFile::read(const QString& path, qsizetype cap)
{
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isValid())
        return std::nullopt;
    constexpr qsizetype step = 4096;
    QByteArray bytes;
    qsizetype filled = 0;
    while (filled < cap) {
        const qsizetype want = std::min(step, cap - filled);
        bytes.resize(filled + want);
        const ssize_t got = ::read(file.get(), bytes.data() + filled, size_t(want));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

} // namespace Base
