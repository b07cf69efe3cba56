#include "Platform/Storage/LinuxVolumeInfo.h"

#include <gtest/gtest.h>

using Platform::Linux::LinuxVolumeInfo;

TEST(LinuxVolumeInfo, DecodesUdevLabelEscapes)
{
    EXPECT_EQ(LinuxVolumeInfo::labelFromLinkName(QStringLiteral("My\\x20Disk")), QStringLiteral("My Disk"));
    EXPECT_EQ(LinuxVolumeInfo::labelFromLinkName(QStringLiteral("plain")), QStringLiteral("plain"));
}
