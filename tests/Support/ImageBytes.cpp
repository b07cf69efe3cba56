#include "Support/ImageBytes.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

} // namespace

QByteArray encodedImage(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QByteArray pngClaiming(quint32 width, quint32 height)
{
    QImage pixel(1, 1, QImage::Format_ARGB32);
    pixel.fill(Qt::white);
    QByteArray png = encodedImage(pixel, "png");
    const qsizetype header = 8 + 4; // signature, then the IHDR chunk's length
    qToBigEndian(width, png.data() + header + 4);
    qToBigEndian(height, png.data() + header + 8);
    qToBigEndian(crc32(png.mid(header, 4 + 13)), png.data() + header + 4 + 13);
    return png;
}
