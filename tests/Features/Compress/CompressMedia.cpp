#include "CompressMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

namespace CompressMedia {

namespace {

QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Smooth gradients with some grain, like a photo.
            const int grain = static_cast<int>(random.bounded(40));
            line[x] = qRgb((x * 255 / width + grain) % 256, (y * 255 / height + grain) % 256, (x + y + grain) % 256);
        }
    }
    return image;
}

} // namespace

bool writeJpeg(const QString& path, int width, int height, int quality)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "jpeg");
    writer.setQuality(quality);
    return writer.write(noise(width, height));
}

bool writePng(const QString& path, int width, int height)
{
    return noise(width, height).save(path, "PNG");
}

bool hasFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} + arguments);
    return process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeClip(const QString& path, int width, int height, double seconds, const QStringList& extra)
{
    const QString size = QStringLiteral("%1x%2").arg(width).arg(height);
    return ffmpeg(QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                              QStringLiteral("testsrc=size=%1:rate=15").arg(size), QStringLiteral("-f"),
                              QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=frequency=440"),
                              QStringLiteral("-t"), QString::number(seconds), QStringLiteral("-c:v"),
                              QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                              QStringLiteral("-c:a"), QStringLiteral("aac")}
                  + extra + QStringList{path});
}

bool turnQuarter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The identity matrix of a track header, and the same turned by 90°.
    const QByteArray identity = QByteArray::fromHex("000100000000000000000000000000000001000000000000000000000000000040000000");
    const QByteArray turned = QByteArray::fromHex("00000000000100000000000000ffff000000000000000000000000000000000040000000");
    for (qsizetype at = bytes.indexOf("tkhd"); at >= 0; at = bytes.indexOf("tkhd", at + 4)) {
        const qsizetype matrix = at + 4 + 40;
        // The video track's header is the one with a picture size.
        if (bytes.mid(matrix, 36) != identity || bytes.mid(matrix + 36, 8) == QByteArray(8, '\0'))
            continue;
        bytes.replace(matrix, 36, turned);
        file.seek(0);
        return file.write(bytes) == bytes.size();
    }
    return false;
}

} // namespace CompressMedia
