#include "Features/Compress/Plan/CompressionQuality.h"

namespace Features::Compress {

QList<CompressionQuality> allCompressionQualities()
{
    return {CompressionQuality::smaller, CompressionQuality::balanced, CompressionQuality::best};
}

QString rawValue(CompressionQuality quality)
{
    switch (quality) {
    case CompressionQuality::smaller: return QStringLiteral("smaller");
    case CompressionQuality::balanced: return QStringLiteral("balanced");
    case CompressionQuality::best: return QStringLiteral("best");
    }
    return {};
}

std::optional<CompressionQuality> compressionQualityFromRaw(const QString& raw)
{
    for (CompressionQuality quality : allCompressionQualities())
        if (rawValue(quality) == raw)
            return quality;
    return std::nullopt;
}

double photoQuality(CompressionQuality quality)
{
    switch (quality) {
    case CompressionQuality::smaller: return 0.6;
    case CompressionQuality::balanced: return 0.75;
    case CompressionQuality::best: return 0.88;
    }
    return 0.75;
}

QStringList videoPresets(CompressionQuality quality)
{
    switch (quality) {
    case CompressionQuality::smaller: return {QStringLiteral("1280x720"), QStringLiteral("MediumQuality")};
    case CompressionQuality::balanced: return {QStringLiteral("HEVC1920x1080"), QStringLiteral("1920x1080")};
    case CompressionQuality::best: return {QStringLiteral("HEVCHighestQuality"), QStringLiteral("HighestQuality")};
    }
    return {};
}

} // namespace Features::Compress
