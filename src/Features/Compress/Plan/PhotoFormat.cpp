#include "Features/Compress/Plan/PhotoFormat.h"

#include "Features/Compress/Plan/MediaTypes.h"

namespace Features::Compress {

QList<PhotoFormat> allPhotoFormats()
{
    return {PhotoFormat::same, PhotoFormat::jpeg, PhotoFormat::png,
            PhotoFormat::heic, PhotoFormat::avif, PhotoFormat::webp};
}

QString rawValue(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::same: return QStringLiteral("same");
    case PhotoFormat::jpeg: return QStringLiteral("jpeg");
    case PhotoFormat::png: return QStringLiteral("png");
    case PhotoFormat::heic: return QStringLiteral("heic");
    case PhotoFormat::avif: return QStringLiteral("avif");
    case PhotoFormat::webp: return QStringLiteral("webp");
    }
    return {};
}

std::optional<PhotoFormat> photoFormatFromRaw(const QString& raw)
{
    for (PhotoFormat format : allPhotoFormats())
        if (rawValue(format) == raw)
            return format;
    return std::nullopt;
}

std::optional<QString> typeIdentifier(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::same: return std::nullopt;
    case PhotoFormat::jpeg: return MediaTypes::jpeg;
    case PhotoFormat::png: return MediaTypes::png;
    case PhotoFormat::heic: return MediaTypes::heic;
    case PhotoFormat::avif: return MediaTypes::avif;
    case PhotoFormat::webp: return MediaTypes::webp;
    }
    return std::nullopt;
}

QString label(PhotoFormat format)
{
    switch (format) {
    case PhotoFormat::same: return QStringLiteral("Same");
    case PhotoFormat::jpeg: return QStringLiteral("JPEG");
    case PhotoFormat::png: return QStringLiteral("PNG");
    case PhotoFormat::heic: return QStringLiteral("HEIC");
    case PhotoFormat::avif: return QStringLiteral("AVIF");
    case PhotoFormat::webp: return QStringLiteral("WebP");
    }
    return {};
}

} // namespace Features::Compress
