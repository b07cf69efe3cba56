#include "Features/Compress/Video/VideoExportPreset.h"

#include <QList>

namespace Features::Compress {

std::optional<VideoExportPreset> VideoExportPreset::named(const QString& name)
{
    static const QList<VideoExportPreset> presets{
        {QStringLiteral("1280x720"), QStringLiteral("libx264"), 1280, 23},
        {QStringLiteral("MediumQuality"), QStringLiteral("libx264"), 960, 26},
        {QStringLiteral("HEVC1920x1080"), QStringLiteral("libx265"), 1920, 26},
        {QStringLiteral("1920x1080"), QStringLiteral("libx264"), 1920, 21},
        {QStringLiteral("HEVCHighestQuality"), QStringLiteral("libx265"), std::nullopt, 22},
        {QStringLiteral("HighestQuality"), QStringLiteral("libx264"), std::nullopt, 18},
    };
    for (const VideoExportPreset& preset : presets)
        if (preset.name == name)
            return preset;
    return std::nullopt;
}

} // namespace Features::Compress
