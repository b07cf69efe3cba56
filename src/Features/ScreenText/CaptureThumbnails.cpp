#include "Features/ScreenText/CaptureThumbnails.h"

#include "Base/Process/Subprocess.h"
#include "Features/ScreenText/CaptureImage.h"

#include <QFileInfo>
#include <QImageReader>

namespace Features::ScreenText {

std::optional<QImage> CaptureThumbnails::make(const QString& path, QSize pixels, const QString& ffmpeg)
{
    std::optional<QImage> picture;
    if (QFileInfo(path).suffix().toLower() == QLatin1String("mov")) {
        // One frame as PNG on standard output; the path is one argument.
        const std::optional<Base::Subprocess::Output> frame = Base::Subprocess::run(
            ffmpeg,
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-i"), path,
             QStringLiteral("-frames:v"), QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("image2pipe"),
             QStringLiteral("-vcodec"), QStringLiteral("png"), QStringLiteral("-")},
            10.0, std::nullopt, 64 * 1024 * 1024);
        if (frame && frame->status == 0 && !frame->truncated)
            picture = CaptureImage::decode(frame->standardOutBytes);
    } else {
        picture = CaptureImage::read(path);
    }
    if (!picture)
        return std::nullopt;
    return picture->scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace Features::ScreenText
