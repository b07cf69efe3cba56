#include "Features/Compress/Photo/PhotoSource.h"

#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Plan/MediaTypes.h"

#include <algorithm>
#include <cmath>

namespace Features::Compress {

namespace {

QString photoTypeOfLoader(const VipsLibrary::Header& header)
{
    const QString& loader = header.loader;
    if (loader.startsWith(QLatin1String("jpegload")))
        return MediaTypes::jpeg;
    if (loader.startsWith(QLatin1String("pngload")))
        return MediaTypes::png;
    if (loader.startsWith(QLatin1String("webpload")))
        return MediaTypes::webp;
    if (loader.startsWith(QLatin1String("gifload")))
        return MediaTypes::gif;
    if (loader.startsWith(QLatin1String("tiffload")))
        return MediaTypes::tiff;
    if (loader.startsWith(QLatin1String("heifload")))
        return header.heifCompression == QLatin1String("av1") ? MediaTypes::avif : MediaTypes::heic;
    return {};
}

std::optional<QString> saverFormat(const QString& type, double quality)
{
    const QString q = QString::number(std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100));
    if (type == MediaTypes::jpeg)
        return QStringLiteral(".jpg[Q=%1]").arg(q);
    if (type == MediaTypes::png)
        return QStringLiteral(".png");
    if (type == MediaTypes::webp)
        return QStringLiteral(".webp[Q=%1]").arg(q);
    if (type == MediaTypes::heic || type == MediaTypes::heif)
        return QStringLiteral(".heic[Q=%1,compression=hevc]").arg(q);
    if (type == MediaTypes::avif)
        return QStringLiteral(".avif[Q=%1,compression=av1]").arg(q);
    if (type == MediaTypes::gif)
        return QStringLiteral(".gif");
    if (type == MediaTypes::tiff)
        return QStringLiteral(".tif[Q=%1]").arg(q);
    return std::nullopt;
}

bool encodesSample(const QString& type)
{
    const VipsLibrary::Image sample = VipsLibrary::sample(16);
    const std::optional<QString> format = saverFormat(type, 0.5);
    return sample && format && VipsLibrary::save(sample.get(), *format).has_value();
}

} // namespace

PhotoSource::PhotoSource(VipsLibrary::Image image, QString type, int frames, int width, int frameHeight)
    : m_image(std::move(image))
    , m_type(std::move(type))
    , m_frames(frames)
    , m_width(width)
    , m_frameHeight(frameHeight)
{
}

std::optional<PhotoSource> PhotoSource::open(const QString& path, bool sequential)
{
    if (!CompressionPlan::isRegularFile(path))
        return std::nullopt;
    VipsLibrary::Image image = VipsLibrary::open(path, false, sequential);
    if (!image)
        return std::nullopt;
    VipsLibrary::Header header = VipsLibrary::header(image.get());
    const QString type = photoTypeOfLoader(header);
    if (type.isEmpty() || header.width < 1 || header.frameHeight < 1
        || static_cast<qint64>(header.width) * header.frameHeight > framePixelLimit)
        return std::nullopt;
    if (header.frames > 1) {
        image = VipsLibrary::open(path, true, sequential);
        if (!image)
            return std::nullopt;
        header = VipsLibrary::header(image.get());
        if (header.width < 1 || header.frameHeight < 1
            || static_cast<qint64>(header.width) * header.frameHeight > framePixelLimit)
            return std::nullopt;
    }
    return PhotoSource(std::move(image), type, std::max(1, header.frames), header.width, header.frameHeight);
}

std::optional<QByteArray> PhotoSource::encode(const QString& type, double quality, std::optional<int> maxPixel) const
{
    const std::optional<QString> format = saverFormat(type, quality);
    if (!format)
        return std::nullopt;
    if (maxPixel && *maxPixel < longSide()) {
        const double scale = static_cast<double>(*maxPixel) / longSide();
        const VipsLibrary::Image scaled = VipsLibrary::resized(m_image.get(), scale, m_frames);
        if (!scaled)
            return std::nullopt;
        return VipsLibrary::save(scaled.get(), *format);
    }
    return VipsLibrary::save(m_image.get(), *format);
}

std::optional<bool> PhotoSource::writeTo(int descriptor, const QString& type, double quality) const
{
    const std::optional<QString> format = saverFormat(type, quality);
    if (!format)
        return false;
    return VipsLibrary::saveTo(m_image.get(), *format, descriptor);
}

const QSet<QString>& PhotoSource::writableTypes()
{
    static const QSet<QString> types = [] {
        QSet<QString> found;
        if (!VipsLibrary::available())
            return found;
        const std::pair<const QString*, const char*> savers[] = {
            {&MediaTypes::jpeg, ".jpg"}, {&MediaTypes::png, ".png"}, {&MediaTypes::webp, ".webp"},
            {&MediaTypes::gif, ".gif"},  {&MediaTypes::tiff, ".tif"},
        };
        for (const auto& [type, suffix] : savers)
            if (VipsLibrary::hasSaver(QString::fromLatin1(suffix)))
                found.insert(*type);
        // Only an encoding says: the saver is there whatever encoders libheif was
        // built with, and libvips's buffer savers do not list ".avif" though they write it.
        if (encodesSample(MediaTypes::heic)) {
            found.insert(MediaTypes::heic);
            found.insert(MediaTypes::heif);
        }
        if (encodesSample(MediaTypes::avif))
            found.insert(MediaTypes::avif);
        return found;
    }();
    return types;
}

} // namespace Features::Compress
