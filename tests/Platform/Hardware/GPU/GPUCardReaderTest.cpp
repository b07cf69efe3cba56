#include "Platform/Hardware/GPU/GPUCardReader.h"

#include "Support/FileTree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Platform::Linux::GPUCardReader;

namespace {

struct DrmTree {
    FileTree tree;
    std::chrono::steady_clock::time_point now{1h};
    GPUCardReader reader{tree.filePath(QStringLiteral("drm")), [this] { return now; }};

    void addCard(const QString& card, const QByteArray& busyPercent) const
    {
        tree.write(QStringLiteral("drm/%1/device/gpu_busy_percent").arg(card), busyPercent);
        tree.write(QStringLiteral("drm/%1/device/mem_info_vram_used").arg(card), "1024\n");
    }
    void removeCard(const QString& card) const
    {
        QDir(tree.filePath(QStringLiteral("drm/") + card)).removeRecursively();
    }
    std::optional<double> utilisation() { return reader.read().value_or(Platform::GPUDetails{}).utilisation; }
};

} // namespace

TEST(GPUCardReader, ListsTheCardsAgainOnlyOnceTheListingIsAMinuteOld)
{
    DrmTree drm;
    drm.addCard(QStringLiteral("card0-DP-1"), "99\n"); // a connector, not a card
    EXPECT_EQ(drm.reader.read(), std::nullopt);

    drm.addCard(QStringLiteral("card1"), "25\n");
    drm.now += GPUCardReader::listingLife - 1s;
    EXPECT_EQ(drm.reader.read(), std::nullopt);
    drm.now += 1s;
    EXPECT_EQ(drm.utilisation(), 0.25);

    // The kept card's figures are read afresh at each sample.
    drm.addCard(QStringLiteral("card1"), "50\n");
    EXPECT_EQ(drm.utilisation(), 0.5);

    // A card numbered before it wins at the next listing, not sooner.
    drm.addCard(QStringLiteral("card0"), "75\n");
    drm.now += GPUCardReader::listingLife - 1s;
    EXPECT_EQ(drm.utilisation(), 0.5);
    drm.now += 1s;
    EXPECT_EQ(drm.utilisation(), 0.75);
}

TEST(GPUCardReader, AKeptCardThatStopsReadingIsReplacedAtOnce)
{
    DrmTree drm;
    drm.addCard(QStringLiteral("card0"), "10\n");
    drm.addCard(QStringLiteral("card1"), "90\n");
    EXPECT_EQ(drm.utilisation(), 0.1);

    drm.removeCard(QStringLiteral("card0"));
    drm.now += 1s;
    EXPECT_EQ(drm.utilisation(), 0.9);

    drm.removeCard(QStringLiteral("card1"));
    drm.now += 1s;
    EXPECT_EQ(drm.reader.read(), std::nullopt);
    drm.addCard(QStringLiteral("card3"), "30\n");
    drm.now += 59s;
    EXPECT_EQ(drm.reader.read(), std::nullopt);
    drm.now += 1s;
    EXPECT_EQ(drm.utilisation(), 0.3);
}

TEST(GPUCardReader, AnIntelCardWithoutABusyShareGivesItsClock)
{
    DrmTree drm;
    drm.tree.write(QStringLiteral("drm/card0/device/vendor"), "0x8086\n");
    drm.tree.write(QStringLiteral("drm/card0/gt_act_freq_mhz"), "1100\n");
    const std::optional<Platform::GPUDetails> i915 = drm.reader.read();
    ASSERT_TRUE(i915);
    EXPECT_EQ(i915->frequencyMegahertz, 1100.0);
    EXPECT_EQ(i915->utilisation, std::nullopt);

    DrmTree xe;
    xe.tree.write(QStringLiteral("drm/card1/device/tile0/gt0/freq0/act_freq"), "350\n");
    EXPECT_EQ(xe.reader.read().value_or(Platform::GPUDetails{}).frequencyMegahertz, 350.0);
}
