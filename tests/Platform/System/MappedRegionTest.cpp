#include "Platform/System/MappedRegion.h"

#include <gtest/gtest.h>

using Platform::Linux::MappedRegion;

TEST(MappedRegion, ReadsTheKernelsLinesAndOnlyAFileMappedSharedForReadingIsOneToPageOut)
{
    const struct {
        const char* line;
        const char* path;
        bool readOnlySharedFile;
    } lines[] = {
        {"7fad3959f000-7fad395a0000 r--s 00000000 08:01 123456                     /usr/share/mime/mime.cache\n",
         "/usr/share/mime/mime.cache", true},
        {"7fad3959f000-7fad395a0000 r--s 00001000 00:2a 9 /tmp/a cache (deleted)", "/tmp/a cache (deleted)", true},
        {"7fad3959f000-7fad395a0000 r--p 00000000 08:01 77 /usr/lib/x86_64-linux-gnu/libc.so.6",
         "/usr/lib/x86_64-linux-gnu/libc.so.6", false},
        {"7fad3959f000-7fad395a0000 rw-s 00000000 00:01 5 /dev/shm/pulse-shm-1", "/dev/shm/pulse-shm-1", false},
        {"7fad3959f000-7fad395a0000 r-xs 00000000 08:01 5 /opt/code.bin", "/opt/code.bin", false},
        {"7fad3959f000-7fad395a0000 r--s 00000000 00:05 42 /dev/dri/card0", "/dev/dri/card0", false},
        {"7fad3959f000-7fad395a0000 ---s 00000000 08:01 5 /var/cache/x", "/var/cache/x", false},
        {"7ffd1e5f4000-7ffd1e5f8000 r--p 00000000 00:00 0                          [vvar]", "[vvar]", false},
        {"7fac94000000-7fac94036000 rw-p 00000000 00:00 0 ", "", false},
        {"ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0                  [vsyscall]", "[vsyscall]", false},
    };
    for (const auto& l : lines) {
        const std::optional<MappedRegion> region = MappedRegion::parse(l.line);
        ASSERT_TRUE(region) << l.line;
        EXPECT_EQ(region->path, QByteArrayView(l.path)) << l.line;
        EXPECT_EQ(region->isReadOnlySharedFile(), l.readOnlySharedFile) << l.line;
    }
    const std::optional<MappedRegion> region = MappedRegion::parse(lines[0].line);
    EXPECT_EQ(region->start, quintptr(0x7fad3959f000));
    EXPECT_EQ(region->end, quintptr(0x7fad395a0000));

    for (const char* line : {
             "", "7fad3959f000 r--s 00000000 08:01 1 /x", "7fad395a0000-7fad3959f000 r--s 00000000 08:01 1 /x",
             "7fad3959f000-7fad3959f000 r--s 00000000 08:01 1 /x",
             "7fad3959f000-10000000000000000 r--s 00000000 08:01 1 /x", "-7fad395a0000 r--s 00000000 08:01 1 /x",
             "7fad3959f000-7fad395a0000 r-s 00000000 08:01 1 /x", "7fad3959f000-7fad395a0000 r--s 00000000 08:01",
             "7fad3959f000-7fad395a0000 r--s", "7fad3959f000-7fad395a0000 r--s  08:01 1 /x"}) {
        EXPECT_FALSE(MappedRegion::parse(line)) << line;
    }
    // Sixteen hex digits are the widest address.
    EXPECT_TRUE(MappedRegion::parse("0-ffffffffffffffff r--s 00000000 08:01 1 /x"));
}
