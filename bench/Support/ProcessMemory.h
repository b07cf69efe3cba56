#pragma once

// A process's memory as the system counts it. RSS counts every page mapped,
// most of them pages of the program's and its libraries' files, which stay
// in the page cache whoever maps them and which the system takes back when
// it needs them. What the system gets back only when the process lets go is
// its anonymous memory (heaps, stacks, written copies of file pages) and the
// shared memory it holds (System V and memfd segments, the X server's
// picture buffers). Read from the page tables (smaps): the status file's
// counts are the kernel's per-CPU running sums, which on a machine of many
// cores can be off by more than a MiB.

#include <QByteArrayView>

#include <cstring>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace Bench {

struct MemoryPages {
    double residentMiB = 0;
    double anonymousMiB = 0;
    double sharedMiB = 0;

    // What the process holds that no file does.
    double ownMiB() const { return anonymousMiB + sharedMiB; }
    double filePagesMiB() const { return residentMiB - ownMiB(); }
};

namespace ProcessMemoryDetail {

// The figure of a line such as "Rss:   1692 kB"; -1 for a line of another field.
inline double kilobytesAfter(QByteArrayView line, QByteArrayView field)
{
    if (!line.startsWith(field))
        return -1;
    const QByteArrayView value = line.sliced(field.size()).trimmed();
    const qsizetype unit = value.indexOf(' ');
    return (unit < 0 ? value : value.first(unit)).toDouble();
}

// Calls `each` with every line of `path`, read through a buffer on the
// stack: reading it into the heap would leave a freed block of a MiB or
// more there, which raises the allocator's threshold for mapping blocks of
// their own, and so changes where the measured code's blocks go.
template<typename Each> void eachLine(const char* path, Each&& each)
{
    const int file = ::open(path, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return;
    char buffer[16384];
    size_t kept = 0;
    for (;;) {
        const ssize_t count = ::read(file, buffer + kept, sizeof buffer - kept);
        if (count <= 0)
            break;
        QByteArrayView text(buffer, qsizetype(kept + size_t(count)));
        for (qsizetype end = text.indexOf('\n'); end >= 0; end = text.indexOf('\n')) {
            each(text.first(end));
            text = text.sliced(end + 1);
        }
        kept = size_t(text.size()) == sizeof buffer ? 0 : size_t(text.size());
        std::memmove(buffer, text.data(), kept);
    }
    ::close(file);
}

} // namespace ProcessMemoryDetail

// Of this process, or of `pid`.
inline MemoryPages memoryPages(pid_t pid = 0)
{
    using namespace ProcessMemoryDetail;
    const QByteArray folder = pid ? "/proc/" + QByteArray::number(pid) : QByteArray("/proc/self");
    MemoryPages pages;
    eachLine((folder + "/smaps_rollup").constData(), [&pages](QByteArrayView line) {
        if (const double rss = kilobytesAfter(line, "Rss:"); rss >= 0)
            pages.residentMiB = rss / 1024;
        if (const double anonymous = kilobytesAfter(line, "Anonymous:"); anonymous >= 0)
            pages.anonymousMiB = anonymous / 1024;
    });
    // Shared memory is mapped shared and writable ("sh" among the mapping's
    // flags), which no file of the program or its libraries is.
    double mappingRss = 0;
    eachLine((folder + "/smaps").constData(), [&](QByteArrayView line) {
        if (const double rss = kilobytesAfter(line, "Rss:"); rss >= 0)
            mappingRss = rss;
        else if (line.startsWith("VmFlags:") && (line.endsWith(" sh") || line.contains(" sh ")))
            pages.sharedMiB += mappingRss / 1024;
    });
    return pages;
}

// What the process's own memory (anonymous and shared) is, by the kind of
// mapping that holds it, in MiB.
struct MemorySplit {
    double mainHeap = 0;     // the allocator's main heap ("[heap]")
    double threadHeaps = 0;  // the allocator's heaps for threads (64 MiB-aligned reservations)
    double stacks = 0;       // the main stack and the threads' (8 MiB mappings)
    double otherAnonymous = 0; // blocks mapped on their own, pictures, the libraries' own allocators
    double fileCopies = 0;   // written copies of file pages (the libraries' data)
    double shared = 0;       // shared memory (the X server's pictures)
};

namespace ProcessMemoryDetail {

// One mapping's header line: "start-end perms offset dev inode [name]".
struct MappingHeader {
    quint64 start = 0;
    quint64 end = 0;
    bool named = false;
    QByteArrayView name;
};

inline bool mappingHeader(QByteArrayView line, MappingHeader& header)
{
    const qsizetype dash = line.indexOf('-');
    const qsizetype space = line.indexOf(' ');
    if (dash <= 0 || space <= dash)
        return false;
    bool startOk = false;
    bool endOk = false;
    header.start = line.first(dash).toULongLong(&startOk, 16);
    header.end = line.sliced(dash + 1, space - dash - 1).toULongLong(&endOk, 16);
    if (!startOk || !endOk)
        return false;
    // The name is what follows the five fields.
    QByteArrayView rest = line.sliced(space + 1);
    for (int field = 0; field < 4; ++field) {
        rest = rest.trimmed();
        const qsizetype next = rest.indexOf(' ');
        rest = next < 0 ? QByteArrayView() : rest.sliced(next + 1);
    }
    header.name = rest.trimmed();
    header.named = !header.name.isEmpty();
    return true;
}

} // namespace ProcessMemoryDetail

inline MemorySplit memorySplit()
{
    using namespace ProcessMemoryDetail;
    constexpr quint64 threadHeapAlignment = 64ull << 20;
    constexpr quint64 threadStack = 8ull << 20;
    MemorySplit split;
    MappingHeader header;
    double anonymous = 0;
    double rss = 0;
    eachLine("/proc/self/smaps", [&](QByteArrayView line) {
        if (mappingHeader(line, header))
            return;
        if (const double value = kilobytesAfter(line, "Anonymous:"); value >= 0)
            anonymous = value / 1024;
        else if (const double value = kilobytesAfter(line, "Rss:"); value >= 0)
            rss = value / 1024;
        else if (line.startsWith("VmFlags:")) {
            const bool shared = line.endsWith(" sh") || line.contains(" sh ");
            if (shared)
                split.shared += rss;
            else if (header.name == "[heap]")
                split.mainHeap += anonymous;
            else if (header.name == "[stack]" || (!header.named && header.end - header.start == threadStack))
                split.stacks += anonymous;
            else if (!header.named && header.start % threadHeapAlignment == 0)
                split.threadHeaps += anonymous;
            else if (!header.named || header.name.startsWith("["))
                split.otherAnonymous += anonymous;
            else
                split.fileCopies += anonymous;
        }
    });
    return split;
}

} // namespace Bench
