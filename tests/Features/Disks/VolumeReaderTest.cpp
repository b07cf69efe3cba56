#include "Features/Disks/VolumeReader.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Features::Disks::VolumeReader;
using Volume = Platform::MountedVolumes::Volume;

namespace {

Volume volume(const QString& device, const QString& name, bool internal)
{
    Volume v;
    v.mountPoint = "/media/ana/" + name;
    v.deviceName = device;
    v.name = name;
    v.format = "Ext4";
    v.totalBytes = 1000;
    v.availableBytes = 300;
    v.isInternal = internal;
    v.isEjectable = !internal;
    v.isBrowsable = true;
    return v;
}

QStringList namesOf(const QList<Features::Disks::Disk>& disks)
{
    QStringList names;
    for (const auto& disk : disks)
        names.append(disk.name);
    return names;
}

} // namespace

TEST(VolumeReader, InternalVolumesComeFirstEachGroupByNameIgnoringCase)
{
    const auto disks = VolumeReader::disksFrom({volume("sdb1", "Backup", false), volume("sda2", "Data", true),
                                                volume("sda3", "archive", true), volume("sdc1", "backup", false)});
    EXPECT_EQ(namesOf(disks), (QStringList{"archive", "Data", "Backup", "backup"}));
}

TEST(VolumeReader, LeavesOutVolumesThatCannotBeDescribed)
{
    Volume empty = volume("sdb1", "Empty", true);
    empty.totalBytes = 0;
    Volume unmeasured = volume("sdb2", "Unmeasured", true);
    unmeasured.totalBytes.reset();
    Volume share = volume("sdb3", "Share", true);
    share.deviceName.reset();
    Volume hidden = volume("sdb4", "Hidden", true);
    hidden.isBrowsable.reset();
    EXPECT_EQ(namesOf(VolumeReader::disksFrom({empty, unmeasured, share, hidden, volume("sda1", "Kept", true)})),
              QStringList{"Kept"});
}

TEST(VolumeReader, FillsInWhatTheVolumeDoesNotReport)
{
    Volume bare = volume("sdb1", "x", false);
    bare.mountPoint = "/media/ana/Camera";
    bare.name.reset();
    bare.format.reset();
    bare.isInternal.reset();
    bare.isEjectable.reset();
    bare.availableForImportantUsage = 0;
    Volume root = volume("nvme0n1p2", "x", true);
    root.mountPoint = "/";
    root.name.reset();
    root.availableForImportantUsage = 700;

    const auto disks = VolumeReader::disksFrom({bare, root});
    ASSERT_EQ(disks.size(), 2);
    EXPECT_EQ(disks[0].name, "/");
    EXPECT_EQ(disks[0].freeBytes, 700);
    EXPECT_FALSE(disks[0].readBytesPerSecond || disks[0].writeBytesPerSecond || disks[0].health);
    EXPECT_EQ(disks[1].name, "Camera");
    EXPECT_EQ(disks[1].format, "Unknown");
    EXPECT_FALSE(disks[1].isInternal);
    EXPECT_FALSE(disks[1].isEjectable);
    EXPECT_EQ(disks[1].freeBytes, 300);
    EXPECT_EQ(disks[1].id, "sdb1");
    EXPECT_EQ(disks[1].url, "/media/ana/Camera");
}
