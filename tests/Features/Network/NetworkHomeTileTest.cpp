#include "Features/Network/NetworkHomeTile.h"

#include "Base/Text/ByteFormatting.h"

#include <gtest/gtest.h>

using Features::Network::NetworkHomeTile;

TEST(NetworkHomeTile, TheDownloadRateOnceRunningLitAboveFiftyThousandBytesASecond)
{
    EXPECT_EQ(NetworkHomeTile::state(false, 1000, 0).status, QStringLiteral("Reading…"));
    EXPECT_EQ(NetworkHomeTile::state(true, 1500, 0).status,
              QStringLiteral("↓ ") + Base::ByteFormatting::rate(1500));
    EXPECT_FALSE(NetworkHomeTile::state(true, 30'000, 20'000).isActive);
    EXPECT_TRUE(NetworkHomeTile::state(true, 30'000, 20'001).isActive);
    EXPECT_TRUE(NetworkHomeTile::state(false, 0, 60'000).isActive) << "the upload counts too";
}
