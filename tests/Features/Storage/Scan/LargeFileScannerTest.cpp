#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Features/Storage/Scan/LargeOldFile.h"

#include "Platform/Storage/Fake/FakeVolumeInfo.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Features::Storage;

namespace {

const QByteArray mountInfo = "22 1 8:2 / / rw,relatime shared:1 - ext4 /dev/sda2 rw\n"
                             "25 22 0:22 / /proc rw,nosuid - proc proc rw\n"
                             "61 22 8:17 / /media/ana/Backup rw,nosuid shared:40 - ext4 /dev/sdb1 rw\n"
                             "62 22 8:33 / /run/media/ana/My\\040Stick rw master:2 - vfat /dev/sdc1 rw\n"
                             "63 22 0:50 / /media/ana/share rw - cifs //nas/share rw\n"
                             "64 22 0:51 / /media/bob/Theirs rw - ext4 /dev/sdd1 rw\n"
                             "65 22 8:49 / /mnt/data rw - xfs /dev/sde1 rw\n"
                             "66 22 0:52 / /mnt/remote rw - fuse.sshfs host: rw\n"
                             "garbage line\n"
                             "67 22 8:50 / /media/ana rw - ext4\n";

} // namespace

TEST(MountTable, ReadsTheKernelsLinesAndUnescapesPaths)
{
    const Platform::MountTable table = Platform::MountTable::parse(mountInfo);
    ASSERT_EQ(table.mounts.size(), 8);
    EXPECT_EQ(table.mounts.at(3), (Platform::MountTable::Mount{QStringLiteral("/run/media/ana/My Stick"), QStringLiteral("vfat"), QStringLiteral("/dev/sdc1"), 8, 33}));
    EXPECT_EQ(table.mountHolding(QStringLiteral("/home/ana"))->mountPoint, QStringLiteral("/"));
    EXPECT_EQ(table.mountHolding(QStringLiteral("/media/ana/Backup/photos"))->source, QStringLiteral("/dev/sdb1"));
    EXPECT_TRUE(Platform::MountTable::parse("").mounts.isEmpty());
}

TEST(LargeFileScanner, OffersHomeThenThePersonsOwnLocalDisks)
{
    Platform::Fake::FakeVolumeInfo volumes;
    EXPECT_EQ(LargeFileScanner::availableRoots(QStringLiteral("/home/ana"), volumes),
              (QList<LargeFileScanner::Root>{{QStringLiteral("Home"), QStringLiteral("/home/ana")}}));

    volumes.table = Platform::MountTable::parse(mountInfo);
    EXPECT_EQ(LargeFileScanner::availableRoots(QStringLiteral("/home/ana"), volumes),
              (QList<LargeFileScanner::Root>{{QStringLiteral("Home"), QStringLiteral("/home/ana")},
                  {QStringLiteral("Backup"), QStringLiteral("/media/ana/Backup")},
                  {QStringLiteral("My Stick"), QStringLiteral("/run/media/ana/My Stick")},
                  {QStringLiteral("data"), QStringLiteral("/mnt/data")}}));
    // Only the mount table is read: no mount is looked at.
    EXPECT_TRUE(volumes.readPaths.isEmpty());
}

TEST(LargeFileScanner, ExcludesVersionControlCloudAndBuildFolders)
{
    const auto& names = LargeFileScanner::excludedDirectoryNames();
    EXPECT_EQ(names.size(), 20);
    EXPECT_TRUE(names.contains(QStringLiteral("Mobile Documents")));
    EXPECT_FALSE(names.contains(QStringLiteral("Target")));
}

TEST(LargeOldFile, IsEqualOnlyWhenEveryFieldIs)
{
    const QDateTime date(QDate(2025, 1, 1), QTime(0, 0), QTimeZone::utc());
    const LargeOldFile file{QStringLiteral("/home/ana/big.mov"), 200'000'000, date};
    EXPECT_EQ(file, file);
    EXPECT_NE(file, (LargeOldFile{file.path, file.bytes + 1, date}));
    EXPECT_NE(file, (LargeOldFile{file.path, file.bytes, date.addSecs(1)}));
}
