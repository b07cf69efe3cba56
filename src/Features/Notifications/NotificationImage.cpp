#include "Features/Notifications/NotificationImage.h"

#include "Platform/Desktop/Notifications/NotificationImageData.h"

#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace Features::Notifications {

QImage NotificationImage::fitted(QImage image)
{
    if (image.isNull() || (image.width() <= largestSide && image.height() <= largestSide))
        return image;
    return image.scaled(largestSide, largestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage NotificationImage::fromData(const Platform::NotificationImageData& data)
{
    const int channels = data.hasAlpha ? 4 : 3;
    if (data.width < 1 || data.height < 1 || data.width > largestHintSide || data.height > largestHintSide
        || data.bitsPerSample != 8 || data.channels != channels)
        return {};
    const qint64 rowBytes = qint64(data.width) * channels;
    // The last row may stop where its pixels do.
    if (data.rowstride < rowBytes || qint64(data.rowstride) * (data.height - 1) + rowBytes > data.bytes.size())
        return {};
    QImage image(data.width, data.height, data.hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (image.isNull())
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(data.bytes.constData());
    for (int row = 0; row < data.height; ++row)
        std::copy_n(bytes + qint64(row) * data.rowstride, rowBytes, image.scanLine(row));
    return fitted(std::move(image));
}

QImage NotificationImage::fromFile(const QString& path)
{
    const QFileInfo file(path);
    // Not a pipe or a device, which could keep the read waiting.
    if (!file.isFile() || file.size() > largestFile)
        return {};
    QImageReader reader(path);
    reader.setAllocationLimit(16); // MiB decoded, whatever the file claims
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > largestSide || size.height() > largestSide))
        reader.setScaledSize(size.scaled(largestSide, largestSide, Qt::KeepAspectRatio));
    return fitted(reader.read());
}

} // namespace Features::Notifications
