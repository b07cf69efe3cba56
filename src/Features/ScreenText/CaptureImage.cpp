#include "Features/ScreenText/CaptureImage.h"

#include "Shell/Files/PastedImage.h"

#include <QBuffer>
#include <QFile>

namespace Features::ScreenText {

std::optional<QImage> CaptureImage::decode(const QByteArray& bytes)
{
    return Shell::PastedImage::decoded(bytes);
}

std::optional<QImage> CaptureImage::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

QByteArray CaptureImage::png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace Features::ScreenText
