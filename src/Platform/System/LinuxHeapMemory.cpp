#include "Platform/System/LinuxHeapMemory.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

#include <malloc.h>

namespace Platform::Linux {

namespace {

// glibc keeps up to seven freed blocks of each small size for the thread
// that freed them, apart from the heap's free lists. It counts them as in
// use, so after a burst of work the last ones freed hold pages all over
// the heap, which no trim gives back. Taking more of each size than the
// cache holds and freeing them lowest first leaves it holding the lowest,
// among what lived before the burst, and puts the rest in the lists a
// trim gives back.
void emptyThreadCache()
{
    constexpr int cachedSizes = 64;
    constexpr std::size_t smallest = 24;
    constexpr std::size_t step = 16;
    std::array<void*, 16> blocks{};
    for (int size = 0; size < cachedSizes; ++size) {
        for (void*& block : blocks)
            block = std::malloc(smallest + step * std::size_t(size));
        std::sort(blocks.begin(), blocks.end(), std::less<>());
        for (void* block : blocks)
            std::free(block);
    }
}

} // namespace

bool LinuxHeapMemory::trimHeap()
{
    emptyThreadCache();
    return malloc_trim(0) == 1;
}

void LinuxHeapMemory::limitThreadHeaps(int most)
{
    mallopt(M_ARENA_MAX, most);
}

} // namespace Platform::Linux
