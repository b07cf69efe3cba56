#include "Features/Disks/DisksHomeTile.h"

#include "Base/Text/ByteFormatting.h"

#include <gtest/gtest.h>

using Features::Disks::Disk;
using Features::Disks::DisksHomeTile;

namespace {

Disk volume(bool isInternal, qint64 freeBytes)
{
    Disk disk;
    disk.isInternal = isInternal;
    disk.freeBytes = freeBytes;
    return disk;
}

} // namespace

TEST(DisksHomeTile, TheFirstInternalVolumesFreeSpaceElseTheFirstVolumes)
{
    const QString free = QStringLiteral(" free");
    EXPECT_EQ(DisksHomeTile::state({}).status, QStringLiteral("Reading…"));
    EXPECT_EQ(DisksHomeTile::state({volume(false, 5'000'000), volume(true, 200'000'000'000), volume(true, 7)}).status,
              Base::ByteFormatting::size(200'000'000'000) + free);
    EXPECT_EQ(DisksHomeTile::state({volume(false, 5'000'000), volume(false, 9)}).status,
              Base::ByteFormatting::size(5'000'000) + free);
    EXPECT_EQ(DisksHomeTile::state({volume(true, -4096)}).status, Base::ByteFormatting::size(0) + free);
    EXPECT_FALSE(DisksHomeTile::state({volume(true, 1)}).isActive);
}
