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

std::ptrdiff_t FileDescriptor::readAll(int descriptor, std::span<char> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size()) {
        const ssize_t got = ::read(descriptor, buffer.data() + filled, buffer.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return std::ptrdiff_t(filled);
}

} // namespace Base
