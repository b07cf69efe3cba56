#include "Platform/Random/LinuxRandomSource.h"

#include "Base/Log/Log.h"

#include <sys/random.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace Platform::Linux {

namespace {

// False only when the kernel refuses outright; an interrupted or short read
// is read on.
bool fillFromKernel(unsigned char* bytes, size_t size)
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

} // namespace

uint64_t LinuxRandomSource::nextWord()
{
    uint64_t word = 0;
    if (!fillFromKernel(reinterpret_cast<unsigned char*>(&word), sizeof word)) {
        // A predictable password is worse than none: never fall back to a seeded generator.
        Base::Log::app().fault("The kernel gave no random bytes (errno {})", Base::pub(errno));
        std::abort();
    }
    return word;
}

} // namespace Platform::Linux
