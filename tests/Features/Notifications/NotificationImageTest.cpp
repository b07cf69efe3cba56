#include "Features/Notifications/NotificationImage.h"
#include "Platform/Desktop/Notifications/NotificationImageData.h"

#include <gtest/gtest.h>

using Features::Notifications::NotificationImage;
using Platform::NotificationImageData;

// What the image-data hint's numbers must say of its bytes before a
// picture is made of them.
TEST(NotificationImage, MakesAPictureOnlyOfPixelsTheNumbersDescribe)
{
    // 2×1 RGB rows padded to 8 bytes; the last row stops at its pixels.
    const QByteArray padded("\xff\x00\x00\x00\xff\x00__\x00\x00\xff\xff\xff\xff", 14);
    const QImage rgb = NotificationImage::fromData({2, 2, 8, false, 8, 3, padded});
    ASSERT_FALSE(rgb.isNull());
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(rgb.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(rgb.pixel(0, 1), qRgb(0, 0, 255));
    const QImage rgba = NotificationImage::fromData({1, 1, 4, true, 8, 4, QByteArray("\x00\x00\xff\x80", 4)});
    ASSERT_FALSE(rgba.isNull());
    EXPECT_EQ(qAlpha(rgba.pixel(0, 0)), 0x80);

    const struct {
        const char* what;
        NotificationImageData data;
    } refused[] = {
        {"a row longer than its stride", {2, 2, 4, false, 8, 3, QByteArray(16, '\0')}},
        {"fewer bytes than the rows", {2, 2, 8, false, 8, 3, QByteArray(13, '\0')}},
        {"alpha said without its channel", {1, 1, 4, true, 8, 3, QByteArray(4, '\0')}},
        {"16 bits a sample", {1, 1, 8, true, 16, 4, QByteArray(8, '\0')}},
        {"no pixels", {0, 1, 4, true, 8, 4, QByteArray()}},
        {"a negative stride", {1, 2, -4, true, 8, 4, QByteArray(8, '\0')}},
        {"a side past the largest", {2000, 1, 8000, true, 8, 4, QByteArray(8000, '\0')}},
    };
    for (const auto& [what, data] : refused)
        EXPECT_TRUE(NotificationImage::fromData(data).isNull()) << what;

    // Kept small: fifty banners are kept at once.
    const QImage large = NotificationImage::fromData({512, 256, 2048, true, 8, 4, QByteArray(2048 * 256, '\x7f')});
    EXPECT_EQ(large.size(), QSize(NotificationImage::largestSide, NotificationImage::largestSide / 2));
}
