#include "Platform/Storage/MountTable.h"

#include <gtest/gtest.h>

namespace {

// A root disk, a Windows partition served by ntfs-3g and a NAS share.
const QByteArray diskAndShareMounts = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                             "40 22 8:17 / /media/ada/Windows rw,nosuid shared:20 - fuseblk /dev/sdb1 rw,user_id=0\n"
                             "41 22 0:52 / /mnt/nas rw,relatime shared:21 - nfs4 nas:/share rw,vers=4.2\n";

} // namespace

// A look at a path on a disk that a userspace program serves waits on that
// program, as one on a share waits on its server: only the disk lists still
// show such a disk.
TEST(MountTable, APathIsLocalOnlyOnAKernelsOwnFileSystemWhereverItsDotsLead)
{
    const Platform::MountTable table = Platform::MountTable::parse(diskAndShareMounts);
    const struct {
        const char* path;
        bool local;
    } cases[] = {
        {"/home/ada/notes.txt", true},
        {"/media/ada/Windows/Users/ada/photo.jpg", false},
        {"/mnt/nas/film.mkv", false},
        {"/home/ada/../../mnt/nas/film.mkv", false},
        {"/home/ada/./../../media/ada/Windows", false},
        {"/mnt/nas/../../home/ada", true},
        {"/mnt/nas/./", false},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(table.holdsLocally(QString::fromLatin1(tried.path)), tried.local) << tried.path;
    const QList<Platform::MountTable::Mount> disks = table.diskMounts(QStringLiteral("ada"));
    ASSERT_EQ(disks.size(), 2);
    EXPECT_EQ(disks.at(1).type, QStringLiteral("fuseblk"));
}
