#include "Base/Files/FileDescriptor.h"

#include <utility>

#include <cerrno>

#include <unistd.h>

namespace Base {

FileDescriptor::~FileDescriptor()
{
    reset();
}

FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : m_descriptor(other.release())
{
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept
{
    if (this != &other)
        reset(other.release());
    return *this;
}

int FileDescriptor::release()
{
    return std::exchange(m_descriptor, -1);
}

void FileDescriptor::reset(int descriptor)
{
    close();
    m_descriptor = descriptor;
}

bool FileDescriptor::close()
{
    const int held = release();
    return held >= 0 && ::close(held) == 0;
}

bool FileDescriptor::writeAll(int descriptor, std::span<const char> bytes)
{
    const char* data = bytes.data();
    std::size_t size = bytes.size();
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

std::ptrdiff_t FileDescriptor::readAll(std::span<char> buffer, const ReadSome& readSome)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const std::ptrdiff_t got = readSome(buffer.subspan(filled), filled);
        if (got < 0 && errno == EINTR)
            continue;
        // What came before a read that would wait is kept; the next call
        // answers EAGAIN.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && filled > 0)
            break;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return std::ptrdiff_t(filled);
}

std::ptrdiff_t FileDescriptor::readAll(int descriptor, std::span<char> buffer)
{
    return readAll(buffer, [descriptor](std::span<char> rest, std::size_t) {
        return ::read(descriptor, rest.data(), rest.size());
    });
}

std::ptrdiff_t FileDescriptor::readAllAt(int descriptor, std::span<char> buffer, std::int64_t offset)
{
    return readAll(buffer, [descriptor, offset](std::span<char> rest, std::size_t done) {
        return ::pread(descriptor, rest.data(), rest.size(), off_t(offset + std::int64_t(done)));
    });
}

} // namespace Base
