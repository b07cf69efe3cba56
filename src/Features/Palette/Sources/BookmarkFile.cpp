#include "Features/Palette/Sources/BookmarkFile.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/SystemError.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Palette {

namespace {

BookmarkFailure bookmarkFailureFromErrno()
{
    const int error = errno;
    return BookmarkFailure{Base::systemErrorText(error), error};
}

// Hands every chunk of the file to `take`, which may fail.
std::optional<BookmarkFailure> readBookmarkChunks(int descriptor, const std::function<std::optional<BookmarkFailure>(const char*, ssize_t)>& take)
{
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const std::ptrdiff_t got = Base::FileDescriptor::readAll(descriptor, buffer);
        if (got < 0)
            return bookmarkFailureFromErrno();
        if (got == 0)
            return std::nullopt;
        if (auto failure = take(buffer.data(), got))
            return failure;
    }
}

// Another program's file is read only when it is a regular one: opening a
// FIFO in its place would wait for good, a device would read without end.
std::variant<Base::FileDescriptor, BookmarkFailure> openBookmarkFile(const QString& path, int flags)
{
    Base::FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | flags));
    if (!file.isValid())
        return bookmarkFailureFromErrno();
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return bookmarkFailureFromErrno();
    if (!S_ISREG(status.st_mode))
        return BookmarkFailure{QStringLiteral("It is not a regular file."), 0};
    return file;
}

} // namespace

std::variant<QByteArray, BookmarkFailure> BookmarkFile::load(const QString& path)
{
    auto opened = openBookmarkFile(path, 0);
    if (auto* failure = std::get_if<BookmarkFailure>(&opened))
        return std::move(*failure);
    const Base::FileDescriptor& file = std::get<Base::FileDescriptor>(opened);
    QByteArray bytes;
    const auto failure = readBookmarkChunks(file.get(), [&bytes](const char* chunk, ssize_t size) -> std::optional<BookmarkFailure> {
        bytes.append(chunk, size);
        return std::nullopt;
    });
    if (failure)
        return *failure;
    return bytes;
}

std::optional<BookmarkFailure> BookmarkFile::copy(const QString& from, const QString& to)
{
    auto opened = openBookmarkFile(from, O_NOFOLLOW);
    if (auto* failure = std::get_if<BookmarkFailure>(&opened))
        return std::move(*failure);
    const Base::FileDescriptor& source = std::get<Base::FileDescriptor>(opened);
    Base::FileDescriptor target(
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.isValid())
        return bookmarkFailureFromErrno();
    const auto failure = readBookmarkChunks(source.get(), [&target](const char* chunk, ssize_t size) -> std::optional<BookmarkFailure> {
        if (!Base::FileDescriptor::writeAll(target.get(), {chunk, std::size_t(size)}))
            return bookmarkFailureFromErrno();
        return std::nullopt;
    });
    if (failure)
        return failure;
    if (!target.close())
        return bookmarkFailureFromErrno();
    return std::nullopt;
}

} // namespace Features::Palette
