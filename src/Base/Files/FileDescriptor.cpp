#include "Base/Files/FileDescriptor.h"

#include <utility>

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

} // namespace Base
