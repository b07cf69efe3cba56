#include "Platform/System/LinuxResidentCode.h"

#include <QFile>
#include <QTemporaryFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

#include <malloc.h>

#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Reached through a virtual call, whose table the loader relocated at launch.
struct ResidentShape {
    virtual ~ResidentShape() = default;
    virtual int sides() const { return 0; }
};

struct ResidentSquare : ResidentShape {
    int sides() const override { return 4; }
};

int writtenAtRun = 0;

// Whether the page holding `address` is mapped into this process: the
// present bit of its page table entry, read without touching the page.
bool isMapped(const void* address, int pagemap)
{
    quint64 entry = 0;
    const off_t at = off_t(reinterpret_cast<quintptr>(address) / quintptr(sysconf(_SC_PAGESIZE))) * off_t(sizeof entry);
    return pread(pagemap, &entry, sizeof entry, at) == ssize_t(sizeof entry) && (entry >> 63) != 0;
}

// The objects whose program headers lie on a whole page of a segment never
// written, which a release lets go.
int listHeaders(dl_phdr_info* object, size_t, void* headers)
{
    if (!object->dlpi_name || object->dlpi_name[0] != '/')
        return 0;
    const auto page = ElfW(Addr)(sysconf(_SC_PAGESIZE));
    const auto at = ElfW(Addr)(object->dlpi_phdr) - object->dlpi_addr;
    for (ElfW(Half) index = 0; index < object->dlpi_phnum; ++index) {
        const ElfW(Phdr)& header = object->dlpi_phdr[index];
        if (header.p_type == PT_LOAD && !(header.p_flags & PF_W) && header.p_vaddr <= at / page * page
            && at / page * page + page <= header.p_vaddr + header.p_memsz)
            static_cast<std::vector<const void*>*>(headers)->push_back(object->dlpi_phdr);
    }
    return 0;
}

} // namespace

TEST(LinuxResidentCode, LetsGoOfTheMappedCodeAndEverythingStillRunsAndKeepsItsData)
{
    writtenAtRun = 41;
    const QString text = QStringLiteral("kept");
    const std::unique_ptr<ResidentShape> shape = std::make_unique<ResidentSquare>();
    const qint64 before = residentKilobytes();

    Platform::Linux::LinuxResidentCode code;
    const qint64 released = code.release();
    const qint64 after = residentKilobytes();

    EXPECT_GT(released, 1024 * 1024);
    EXPECT_LT(after, before);
    // Code, relocated tables and written data all come back as they were.
    EXPECT_EQ(shape->sides(), 4);
    EXPECT_EQ(++writtenAtRun, 42);
    EXPECT_EQ(text + QStringLiteral(" as it was"), QStringLiteral("kept as it was"));
    std::vector<int> numbers{3, 1, 2};
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}

// Each object's program headers are in its first pages, which the release
// reads: they are let go with the rest and stay so, rather than being mapped
// back, with the kernel's read-around of the file, by that very reading.
TEST(LinuxResidentCode, LeavesEachObjectsFirstPagesLetGo)
{
    std::vector<const void*> headers;
    dl_iterate_phdr(listHeaders, &headers);
    ASSERT_GT(headers.size(), 10u);
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(pagemap, 0);
    // Once before, so that reading after the release binds no symbol anew.
    ASSERT_TRUE(isMapped(headers.front(), pagemap));

    Platform::Linux::LinuxResidentCode().release();
    const auto mapped = std::count_if(headers.cbegin(), headers.cend(),
                                      [pagemap](const void* header) { return isMapped(header, pagemap); });
    close(pagemap);

    EXPECT_EQ(mapped, 0) << mapped << " of " << headers.size() << " mapped again";
}

// A file mapped shared for reading, as the font, icon and MIME caches are, is
// let go and reads the same after; one mapped privately is left as it is.
TEST(LinuxResidentCode, LetsGoOfFilesMappedSharedForReadingAndTheyReadTheSame)
{
    const qsizetype page = sysconf(_SC_PAGESIZE);
    QByteArray bytes(4 * page, 'c');
    bytes[page] = 'k';
    // A file of its own for each, since the kernel pages out no page that two
    // mappings hold.
    QTemporaryFile sharedFile;
    QTemporaryFile privateFile;
    const auto map = [&](QTemporaryFile& file, int sharing) -> const char* {
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
            return nullptr;
        // Written back, as a cache file is: the kernel pages out no dirty page.
        if (fdatasync(file.handle()) != 0)
            return nullptr;
        void* at = mmap(nullptr, size_t(bytes.size()), PROT_READ, sharing, file.handle(), 0);
        return at == MAP_FAILED ? nullptr : static_cast<const char*>(at);
    };
    const char* shared = map(sharedFile, MAP_SHARED);
    const char* privately = map(privateFile, MAP_PRIVATE);
    ASSERT_TRUE(shared && privately);
    long read = 0;
    for (qsizetype at = 0; at < bytes.size(); at += page)
        read += shared[at] + privately[at];
    ASSERT_GT(read, 0);
    const int pagemap = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(pagemap, 0);
    ASSERT_TRUE(isMapped(shared + page, pagemap));

    Platform::Linux::LinuxResidentCode().release();

    EXPECT_FALSE(isMapped(shared + page, pagemap));
    EXPECT_TRUE(isMapped(privately + page, pagemap));
    close(pagemap);
    EXPECT_EQ(QByteArrayView(shared, bytes.size()), bytes);
    EXPECT_EQ(QByteArrayView(privately, bytes.size()), bytes);
    munmap(const_cast<char*>(shared), size_t(bytes.size()));
    munmap(const_cast<char*>(privately), size_t(bytes.size()));
}

namespace {

// The allocator's heaps, as its own report lists them.
int heapCount()
{
    char* report = nullptr;
    size_t length = 0;
    FILE* stream = open_memstream(&report, &length);
    malloc_info(0, stream);
    fclose(stream);
    int heaps = 0;
    for (const char* at = report; (at = std::strstr(at, "<heap nr=")); ++at)
        ++heaps;
    std::free(report);
    return heaps;
}

} // namespace

TEST(LinuxResidentCode, ThreadsBusyAtOnceShareTheCappedHeaps)
{
    const int before = heapCount();
    Platform::Linux::LinuxResidentCode().limitThreadHeaps(2);

    constexpr int threads = 8;
    std::latch allHold(threads);
    std::vector<std::thread> busy;
    for (int index = 0; index < threads; ++index) {
        busy.emplace_back([&allHold] {
            // Written through, so the block is really taken.
            volatile char* block = static_cast<char*>(std::malloc(4096));
            block[0] = 1;
            allHold.arrive_and_wait();
            std::free(const_cast<char*>(block));
        });
    }
    for (std::thread& thread : busy)
        thread.join();

    EXPECT_LE(heapCount(), std::max(before, 2));
}
