#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Compress {

// How hard copies are compressed; read when each job starts.
enum class CompressionQuality { smaller, balanced, best };

QList<CompressionQuality> allCompressionQualities();
QString rawValue(CompressionQuality quality);
std::optional<CompressionQuality> compressionQualityFromRaw(const QString& raw);
// The lossy quality photo copies are written at, 0 to 1.
double photoQuality(CompressionQuality quality);
// The export presets, preferred first: the second stands in when the first
// cannot be used for a video.
QStringList videoPresets(CompressionQuality quality);

} // namespace Features::Compress
