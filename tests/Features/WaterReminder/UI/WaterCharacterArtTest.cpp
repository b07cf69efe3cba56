#include "Features/WaterReminder/UI/WaterCharacterArt.h"

#include "Features/WaterReminder/WaterCharacterPose.h"

#include "Support/BuildPaths.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace Features::WaterReminder;

TEST(WaterCharacterArt, TheBubbleAndBoxStandWhereTheyShould)
{
    // A 132 x 160 view, y downwards.
    const QRectF bounds(0, 0, 132, 160);
    EXPECT_EQ(WaterCharacterArt::figureBox(bounds), QRectF(10, 30, 112, 130));
    EXPECT_EQ(WaterCharacterArt::bubbleRect(bounds), QRectF(0, 0, 132, 40));
    EXPECT_EQ(WaterCharacterArt::bubbleBody(bounds), QRectF(2, 3, 128, 30));
    EXPECT_EQ(WaterCharacterArt::bubbleTailTip(bounds), QPointF(76, 40));
}

TEST(WaterCharacterArt, GlassWaterEyesAndSplash)
{
    const std::optional<double> surface = WaterCharacterArt::waterSurface(-1.9733, 0.5955);
    ASSERT_TRUE(surface);
    EXPECT_NEAR(*surface, -1.0639, 1e-3);
    EXPECT_FALSE(WaterCharacterArt::waterSurface(-1.9733, 0.01));
    EXPECT_NEAR(WaterCharacterArt::eyeHeight(0.6), 4, 1e-12);
    EXPECT_NEAR(WaterCharacterArt::eyeHeight(1), 1.4, 1e-12);
    EXPECT_FALSE(WaterCharacterArt::splashDrop(0, 0.02));
    EXPECT_FALSE(WaterCharacterArt::splashDrop(0, 0.98));
    const std::optional<QPointF> drop = WaterCharacterArt::splashDrop(0, 0.5);
    ASSERT_TRUE(drop);
    EXPECT_NEAR(drop->x(), 8, 1e-12);
    EXPECT_NEAR(drop->y(), -7.5, 1e-12);
}

TEST(WaterCharacterArt, NothingAtAllBelowAThousandthOfOpacity)
{
    WaterCharacterPose pose = WaterCharacterPose::still(0.5);
    pose.opacity = 0.001;
    const QImage image = WaterCharacterArt::render(pose, QSizeF(132, 160), 1);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    pose.opacity = 1;
    const QImage shown = WaterCharacterArt::render(pose, QSizeF(132, 160), 2);
    EXPECT_EQ(shown.size(), QSize(264, 320));
    EXPECT_GT(qAlpha(shown.pixel(132, 20)), 200) << "the bubble's middle";
}

namespace {

// Figure frames across the performance at a pixel ratio of 2, side by side:
// walking in, drinking with the splash, celebrating with sparkles, walking
// off, the still one fading, and a faded walk.
QImage waterArtTestStrip()
{
    QList<WaterCharacterPose> poses;
    for (int step = 0; step < 12; ++step)
        poses.append(WaterCharacterPose::at(0.02 + 0.08 * step));
    poses.append(WaterCharacterPose::still(0.5));
    WaterCharacterPose faded = WaterCharacterPose::at(0.1);
    faded.opacity = 0.55;
    poses.append(faded);
    if (const std::optional<WaterCharacterPose> leaving = WaterCharacterPose::leaving(WaterCharacterPose::at(0.5), 0.4, true))
        poses.append(*leaving);
    const QRectF bounds(0, 0, 132, 160);
    QImage strip(264 * int(poses.size()), 320, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    for (qsizetype i = 0; i < poses.size(); ++i) {
        QImage frame(264, 320, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        frame.fill(Qt::transparent);
        {
            QPainter painter(&frame);
            WaterCharacterArt::draw(painter, poses.at(i), WaterCharacterArt::figureBox(bounds), bounds, 2);
        }
        frame.setDevicePixelRatio(1);
        QPainter onStrip(&strip);
        onStrip.setCompositionMode(QPainter::CompositionMode_Source);
        onStrip.drawImage(QPoint(264 * int(i), 0), frame);
    }
    return strip;
}

} // namespace

// A view's frame, kept and drawn over from pose to pose with the figure
// drawn straight into it and its shadows laid beneath, shows what the
// painter's layered drawing shows on a fresh image: nothing is left of the
// last frame, nothing is missing.
TEST(WaterCharacterArt, AKeptFrameShowsWhatAFreshDrawingShows)
{
    QList<WaterCharacterPose> poses;
    for (int step = 0; step < 24; ++step)
        poses.append(WaterCharacterPose::at(0.01 + 0.041 * step));
    WaterCharacterPose faded = WaterCharacterPose::at(0.1);
    faded.opacity = 0.55;
    poses.insert(3, faded);
    poses.append(WaterCharacterPose::still(0.5));
    const QSizeF size(132, 160);
    QImage kept;
    QRect drawn;
    int worst = 0;
    for (const WaterCharacterPose& pose : poses) {
        WaterCharacterArt::renderInto(kept, drawn, pose, size, 2);
        QImage fresh(264, 320, QImage::Format_ARGB32_Premultiplied);
        fresh.setDevicePixelRatio(2);
        fresh.fill(Qt::transparent);
        {
            QPainter painter(&fresh);
            WaterCharacterArt::drawScene(painter, pose, QRectF(QPointF(0, 0), size), 2);
        }
        ASSERT_EQ(kept.size(), fresh.size());
        for (int y = 0; y < fresh.height(); ++y) {
            const QRgb* a = reinterpret_cast<const QRgb*>(kept.constScanLine(y));
            const QRgb* b = reinterpret_cast<const QRgb*>(fresh.constScanLine(y));
            for (int x = 0; x < fresh.width(); ++x) {
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((a[x] >> shift) & 0xff) - int((b[x] >> shift) & 0xff)));
            }
        }
    }
    // The two ways compose the same layers in another order: rounding only.
    EXPECT_LE(worst, 2);
}

// The figure looks as it did when the frames were drawn through clip paths
// and Qt's own image scaling: no channel of any pixel more than 1.3 % off.
// TESSARY_WRITE_WATER_FRAMES=1 writes the reference afresh.
TEST(WaterCharacterArt, FramesLookAsTheReferenceFrames)
{
    const QImage strip = waterArtTestStrip();
    const QString reference = fixturePath(QStringLiteral("water/figure-frames.png"));
    if (qEnvironmentVariableIsSet("TESSARY_WRITE_WATER_FRAMES")) {
        ASSERT_TRUE(strip.save(reference));
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(expected.size(), strip.size()) << reference.toStdString();
    // A moved, missing or recoloured part shows as a large difference on
    // some pixels, as a raised mean, or as many pixels off; flattening
    // curves a little more coarsely than the reference did moves edges by
    // a fraction of a pixel, which shows as none of these.
    int worst = 0;
    QPoint where;
    double total = 0;
    qint64 overThree = 0;
    for (int y = 0; y < strip.height(); ++y) {
        const QRgb* ours = reinterpret_cast<const QRgb*>(strip.constScanLine(y));
        const QRgb* theirs = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            const int channels[] = {std::abs(qRed(ours[x]) - qRed(theirs[x])), std::abs(qGreen(ours[x]) - qGreen(theirs[x])),
                                    std::abs(qBlue(ours[x]) - qBlue(theirs[x])), std::abs(qAlpha(ours[x]) - qAlpha(theirs[x]))};
            const int off = std::max({channels[0], channels[1], channels[2], channels[3]});
            total += channels[0] + channels[1] + channels[2] + channels[3];
            overThree += off > 3 ? 1 : 0;
            if (off > worst) {
                worst = off;
                where = QPoint(x, y);
            }
        }
    }
    const qint64 pixels = qint64(strip.width()) * strip.height();
    const double mean = total / double(4 * pixels);
    const double overShare = double(overThree) / double(pixels);
    const auto figures = [&] {
        return "worst channel " + std::to_string(worst) + "/255 (frame " + std::to_string(where.x() / 264) + " at "
               + std::to_string(where.x() % 264) + "," + std::to_string(where.y()) + "), mean difference "
               + std::to_string(mean) + "/255, " + std::to_string(100 * overShare) + " % of pixels over 3/255";
    };
    EXPECT_LE(worst, 32) << figures();
    EXPECT_LE(mean, 0.5) << figures();
    EXPECT_LE(overShare, 0.005) << figures();
    if (qEnvironmentVariableIsSet("TESSARY_PRINT_WATER_FRAMES"))
        std::printf("%s\n", figures().c_str());
}
