#include "Platform/Random/LinuxRandomSource.h"

#include "Base/Log/Log.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace Platform::Linux {

namespace {

// False only when the kernel refuses outright; an interrupted or short read
// is read on.
bool fillFromGetrandom(unsigned char* bytes, size_t size)
{
    size_t filled = 0;
    while (filled < size) {
        const ssize_t read = getrandom(bytes + filled, size - filled, 0);
        if (read < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += size_t(read);
    }
    return true;
}

// Where a sandbox filters the system call out, the same pool through its device.
bool fillFromUrandom(unsigned char* bytes, size_t size)
{
    const int descriptor = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    size_t filled = 0;
    while (filled < size) {
        const ssize_t read = ::read(descriptor, bytes + filled, size - filled);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        filled += size_t(read);
    }
    ::close(descriptor);
    return filled == size;
}

} // namespace

uint64_t LinuxRandomSource::nextWord()
{
    uint64_t word = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&word);
    if (fillFromGetrandom(bytes, sizeof word) || fillFromUrandom(bytes, sizeof word))
        return word;
    // A predictable password is worse than none: never fall back to a seeded generator.
    Base::Log::app().fault("The kernel gave no random bytes (errno {})", Base::pub(errno));
    std::abort();
}

} // namespace Platform::Linux
