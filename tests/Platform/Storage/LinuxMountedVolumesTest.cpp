#include "Platform/Storage/LinuxBlockDevices.h"
#include "Platform/Storage/LinuxMountedVolumes.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/sysmacros.h>

using Platform::Linux::LinuxMountedVolumes;

namespace {

// The root on an NVMe partition, a USB stick, a hung network share, the
// boot partition and two kernel file systems.
const QByteArray mountInfo = "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
                             "23 22 0:21 / /proc rw shared:12 - proc proc rw\n"
                             "24 22 259:1 / /boot/efi rw shared:2 - vfat /dev/nvme0n1p1 rw\n"
                             "25 22 0:45 / /net/unreachable rw shared:40 - nfs4 server:/export rw\n"
                             "26 22 0:46 / /run/user/1000 rw shared:41 - tmpfs tmpfs rw\n"
                             "27 22 8:17 / /media/ana/My\\040Stick rw shared:42 - vfat /dev/sdb1 rw\n";

class SystemTree : public FileTree {
public:
    SystemTree()
    {
        write("proc/self/mountinfo", mountInfo);
        write("sys/devices/pci0/nvme/nvme0n1/removable", "0\n");
        write("sys/devices/pci0/nvme/nvme0n1/stat", "  100 0 2000 0 300 0 4000 0 0 0 0\n");
        write("sys/devices/pci0/nvme/nvme0n1/nvme0n1p2/partition", "2\n");
        link("sys/dev/block/259:2", path() + "/sys/devices/pci0/nvme/nvme0n1/nvme0n1p2");
        link("sys/class/block/nvme0n1p2", path() + "/sys/devices/pci0/nvme/nvme0n1/nvme0n1p2");
        link("sys/block/nvme0n1", path() + "/sys/devices/pci0/nvme/nvme0n1");
        write("sys/devices/pci0/nvme/nvme0n1/queue/rotational", "0\n");
        write("sys/devices/usb1/sdb/removable", "1\n");
        write("sys/devices/usb1/sdb/queue/rotational", "1\n");
        write("sys/devices/usb1/sdb/sdb1/partition", "1\n");
        link("sys/dev/block/8:17", path() + "/sys/devices/usb1/sdb/sdb1");
        write("run/udev/data/b8:17", "S:disk/by-label/My\\x20Stick\nE:ID_BUS=usb\nE:ID_FS_LABEL=My_Stick\nE:ID_FS_LABEL_ENC=My\\x20Stick\n");
    }
};

} // namespace

TEST(LinuxMountedVolumes, ListsDeviceMountsAndNeverLooksAtANetworkShare)
{
    SystemTree tree;
    QStringList statted;
    LinuxMountedVolumes volumes(tree.path(), "ana", [&](const QString& mountPoint) {
        statted.append(mountPoint);
        return std::optional<LinuxMountedVolumes::Space>({1000, 400});
    });
    const auto listed = volumes.current();

    EXPECT_EQ(statted, (QStringList{"/", "/media/ana/My Stick"}));
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].deviceName, "nvme0n1p2");
    EXPECT_EQ(listed[0].name, std::nullopt);
    EXPECT_EQ(listed[0].format, "Ext4");
    EXPECT_EQ(listed[0].isInternal, true);
    EXPECT_EQ(listed[0].isEjectable, false);
    EXPECT_EQ(listed[0].totalBytes, 1000);
    EXPECT_EQ(listed[0].availableBytes, 400);
    EXPECT_EQ(listed[1].deviceName, "sdb1");
    EXPECT_EQ(listed[1].name, "My Stick");
    EXPECT_EQ(listed[1].format, "FAT");
    EXPECT_EQ(listed[1].isInternal, false);
    EXPECT_EQ(listed[1].isEjectable, true);
}

TEST(LinuxMountedVolumes, AVolumeThatCannotBeMeasuredHasNoCapacity)
{
    SystemTree tree;
    LinuxMountedVolumes volumes(tree.path(), "ana", [](const QString&) { return std::nullopt; });
    const auto listed = volumes.current();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].totalBytes, std::nullopt);
}

TEST(LinuxBlockDevices, APartitionCountsForItsWholeDrive)
{
    SystemTree tree;
    Platform::Linux::LinuxBlockDevices devices(tree.path());
    EXPECT_EQ(devices.driveName("nvme0n1p2"), "nvme0n1");
    EXPECT_EQ(devices.driveName("nvme0n1"), "nvme0n1");
    EXPECT_EQ(devices.counters("nvme0n1p2"), (Platform::BlockDevices::Counters{2000 * 512, 4000 * 512}));
    // Kept open between samples, the file still gives the figures of the moment.
    tree.write("sys/devices/pci0/nvme/nvme0n1/stat", "  100 0 2500 0 300 0 4100 0 0 0 0\n");
    EXPECT_EQ(devices.counters("nvme0n1"), (Platform::BlockDevices::Counters{2500 * 512, 4100 * 512}));
    EXPECT_EQ(devices.counters("sdz"), std::nullopt);
    EXPECT_EQ(devices.counters("../nvme0n1"), std::nullopt);
}

TEST(LinuxBlockDevices, AFileSystemSpinsWhenItsDriveDoes)
{
    SystemTree tree;
    Platform::Linux::LinuxBlockDevices devices(tree.path());
    EXPECT_EQ(devices.isRotational(makedev(259, 2)), false);
    EXPECT_EQ(devices.isRotational(makedev(8, 17)), true);
    EXPECT_EQ(devices.isRotational(makedev(0, 46)), std::nullopt);
}

// Samples reuse what sysfs said of the mounted devices while the mount table
// is unchanged; a new table (the stick pulled, another put in at the same
// device number) is looked at afresh, and space is always read again.
TEST(LinuxMountedVolumes, LooksAtDevicesAgainOnlyWhenTheMountTableChanges)
{
    SystemTree tree;
    qint64 available = 400;
    LinuxMountedVolumes volumes(tree.path(), "ana", [&](const QString&) {
        return std::optional<LinuxMountedVolumes::Space>({1000, available});
    });
    ASSERT_EQ(volumes.current().size(), 2);

    available = 300;
    const auto again = volumes.current();
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].availableBytes, 300);

    tree.write("sys/devices/sata/sdc/removable", "0\n");
    tree.write("sys/devices/sata/sdc/sdc1/partition", "1\n");
    QFile::remove(tree.path() + "/sys/dev/block/8:17");
    tree.link("sys/dev/block/8:17", tree.path() + "/sys/devices/sata/sdc/sdc1");
    QFile::remove(tree.path() + "/run/udev/data/b8:17");
    tree.write("proc/self/mountinfo", QByteArray(mountInfo).replace("/media/ana/My\\040Stick", "/media/ana/Backup"));
    const auto replaced = volumes.current();
    ASSERT_EQ(replaced.size(), 2);
    EXPECT_EQ(replaced[1].mountPoint, "/media/ana/Backup");
    EXPECT_EQ(replaced[1].deviceName, "sdc1");
    EXPECT_EQ(replaced[1].isEjectable, false);
}
