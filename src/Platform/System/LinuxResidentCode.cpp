#include "Platform/System/LinuxResidentCode.h"

#include "Platform/System/MappedRegion.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <span>

#include <link.h>
#include <malloc.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// An object whose code the loader patched has pages that are no longer the
// file's: it is left alone.
bool hasTextRelocations(const dl_phdr_info& object)
{
    for (ElfW(Half) index = 0; index < object.dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object.dlpi_phdr[index];
        if (header.p_type != PT_DYNAMIC)
            continue;
        for (const auto* entry = reinterpret_cast<const ElfW(Dyn)*>(object.dlpi_addr + header.p_vaddr);
             entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

// Called with the loader's lock held, so no object is unloaded and nothing
// else mapped in its place while its pages are let go.
int releaseObject(dl_phdr_info* object, size_t, void* released)
{
    // The kernel's own page of code is not a file's.
    if (object->dlpi_name && std::strncmp(object->dlpi_name, "linux-", 6) == 0)
        return 0;
    if (hasTextRelocations(*object))
        return 0;
    // The program headers sit in the object's first pages: every range is
    // taken before any is let go, since reading them afterwards would map
    // those pages back, and the kernel with them the file's pages around.
    struct Range {
        ElfW(Addr) start;
        ElfW(Addr) end;
    };
    constexpr int mostRanges = 32;
    Range ranges[mostRanges];
    int count = 0;
    const auto pageSize = ElfW(Addr)(sysconf(_SC_PAGESIZE));
    for (ElfW(Half) index = 0; index < object->dlpi_phnum && count < mostRanges; ++index) {
        const ElfW(Phdr)& header = object->dlpi_phdr[index];
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W))
            continue;
        // Whole pages inside the segment only.
        const ElfW(Addr) start = (object->dlpi_addr + header.p_vaddr + pageSize - 1) / pageSize * pageSize;
        const ElfW(Addr) end = (object->dlpi_addr + header.p_vaddr + header.p_memsz) / pageSize * pageSize;
        if (end > start)
            ranges[count++] = {start, end};
    }
    for (const Range& range : std::span(ranges, size_t(count))) {
        if (madvise(reinterpret_cast<void*>(range.start), range.end - range.start, MADV_DONTNEED) == 0)
            *static_cast<qint64*>(released) += qint64(range.end - range.start);
    }
    return 0;
}

qint64 pageOutIfSharedFile(QByteArrayView line)
{
    const std::optional<MappedRegion> region = MappedRegion::parse(line);
    if (!region || !region->isReadOnlySharedFile())
        return 0;
    const size_t length = region->end - region->start;
    return madvise(reinterpret_cast<void*>(region->start), length, MADV_PAGEOUT) == 0 ? qint64(length) : 0;
}

// Files mapped shared and read-only (the font, icon and MIME caches) are paged
// out rather than unmapped: were one unmapped by another thread meanwhile and
// its addresses given to new memory, paging that out would lose nothing
// either. Pages other processes map stay, as they cost nothing more. Read
// through a buffer on the stack, so that the heap is as the pages left it.
qint64 pageOutSharedFiles()
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return 0;
    qint64 pagedOut = 0;
    char buffer[8192];
    size_t kept = 0;
    for (;;) {
        const ssize_t count = ::read(maps, buffer + kept, sizeof buffer - kept);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        QByteArrayView text(buffer, qsizetype(kept + size_t(count)));
        for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n')) {
            pagedOut += pageOutIfSharedFile(text.first(end));
            text = text.sliced(end + 1);
        }
        // A line longer than the buffer is no line of a file anyone maps: dropped.
        kept = size_t(text.size()) == sizeof buffer ? 0 : size_t(text.size());
        std::memmove(buffer, text.data(), kept);
    }
    ::close(maps);
    return pagedOut;
}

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

qint64 LinuxResidentCode::release()
{
    // Files first: the calls that pass makes bind their symbols, and the
    // loader's lookup would map back the tables the objects' release let go.
    qint64 released = pageOutSharedFiles();
    dl_iterate_phdr(releaseObject, &released);
    return released;
}

bool LinuxResidentCode::trimHeap()
{
    emptyThreadCache();
    return malloc_trim(0) == 1;
}

void LinuxResidentCode::limitThreadHeaps(int most)
{
    mallopt(M_ARENA_MAX, most);
}

} // namespace Platform::Linux
