#include "Core/Wallpaper/PictureFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace Core {

std::optional<Base::FileDescriptor> PictureFile::open(const QString& path)
{
    Base::FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!file.isValid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Reads of a regular file never wait anyway; later readers expect blocking.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    return file;
}

} // namespace Core
