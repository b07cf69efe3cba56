#include "Features/ScreenText/CaptureImage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

using Features::ScreenText::CaptureImage;

namespace {

// Every channel runs through all its values across the picture, so a swapped
// or dropped byte shows.
QImage captureImageTestPattern(QImage::Format format)
{
    QImage image(97, 61, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba((x * 7 + y * 13) & 255, ((x * 3) ^ (y * 5)) & 255, (x + y * 4) & 255,
                                       (x * 11 + y) % 255 + 1));
    return image.convertToFormat(format);
}

} // namespace

TEST(CaptureImage, PngKeepsEveryPixel)
{
    const struct {
        const char* name;
        QImage::Format given;
        QImage::Format compared;
    } cases[] = {
        {"opaque screen pixels", QImage::Format_RGB32, QImage::Format_RGB32},
        {"translucent pixels", QImage::Format_ARGB32, QImage::Format_ARGB32},
        {"premultiplied pixels", QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32},
        {"three bytes a pixel", QImage::Format_RGB888, QImage::Format_RGB32},
        {"grey", QImage::Format_Grayscale8, QImage::Format_RGB32},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const QImage image = captureImageTestPattern(each.given);
        const QByteArray png = CaptureImage::png(image);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const std::optional<QImage> read = CaptureImage::decode(png);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->hasAlphaChannel(), image.hasAlphaChannel());
        EXPECT_EQ(read->convertToFormat(each.compared), image.convertToFormat(each.compared));
    }
    EXPECT_TRUE(CaptureImage::png(QImage()).isEmpty());
    QImage tooWide(1'000'001, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::white);
    EXPECT_TRUE(CaptureImage::png(tooWide).isEmpty()) << "wider than PNG's writer takes";
}

TEST(CaptureImage, APngHoldsThePicturesRowsAndNothingAfterThem)
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray png = CaptureImage::png(image);
    // After the signature, chunks of a length, a type, the data and a check;
    // a picture this small fits one data chunk.
    QStringList chunks;
    for (qsizetype at = 8; at + 12 <= png.size(); at += 12 + qFromBigEndian<quint32>(png.constData() + at))
        chunks.append(QString::fromLatin1(png.mid(at + 4, 4)));
    EXPECT_EQ(chunks, (QStringList{"IHDR", "IDAT", "IEND"}));
}

TEST(CaptureImage, ReadsAPictureFileAndNothingWhereThereIsNone)
{
    QTemporaryDir folder;
    const QImage image = captureImageTestPattern(QImage::Format_RGB32);
    QFile file(folder.filePath(QStringLiteral("shot.png")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CaptureImage::png(image));
    file.close();
    const std::optional<QImage> read = CaptureImage::read(file.fileName());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->convertToFormat(QImage::Format_RGB32), image);
    EXPECT_FALSE(CaptureImage::read(folder.filePath(QStringLiteral("missing.png"))));
}
