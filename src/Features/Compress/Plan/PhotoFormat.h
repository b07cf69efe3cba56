#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Compress {

// The type photo copies are written in; `same` keeps each photo's own.
enum class PhotoFormat { same, jpeg, png, heic, avif, webp };

QList<PhotoFormat> allPhotoFormats();
QString rawValue(PhotoFormat format);
std::optional<PhotoFormat> photoFormatFromRaw(const QString& raw);
// The format's internal type id; none for `same`.
std::optional<QString> typeIdentifier(PhotoFormat format);
// "Same", "JPEG", "PNG", "HEIC", "AVIF", "WebP".
QString label(PhotoFormat format);

} // namespace Features::Compress
