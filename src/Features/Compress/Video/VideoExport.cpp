#include "Features/Compress/Video/VideoExport.h"

#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Video/VideoExportPreset.h"
#include "Features/Compress/Video/VideoTranscoder.h"

namespace Features::Compress {

QString VideoExport::preset(const VideoProbe& probe, const QStringList& presets,
                            const std::function<bool(const QString&)>& hasEncoder)
{
    if (!probe.decodes)
        return {};
    for (const QString& name : presets) {
        const std::optional<VideoExportPreset> preset = VideoExportPreset::named(name);
        if (preset && hasEncoder(preset->encoder))
            return name;
    }
    return {};
}

CompressionOutcome VideoExport::run(const QString& source, const QStringList& presets, const Progress& progress,
                                    const Cancelled& cancelled)
{
    const std::optional<VideoProbe> probe = VideoTranscoder::probe(source);
    const QString chosen = probe ? preset(*probe, presets, &VideoTranscoder::hasEncoder) : QString();
    if (cancelled())
        return CompressionOutcome::failure(CompressionError::cancelled());
    if (chosen.isEmpty())
        return CompressionOutcome::failure(CompressionError::noPreset());
    const VideoExportPreset settings = *VideoExportPreset::named(chosen);
    VideoEncoding encoding;
    encoding.encoder = settings.encoder;
    encoding.crf = settings.crf;
    encoding.longSideLimit = settings.longSideLimit;
    encoding.container = CompressionPlan::videoFileType(
        source, {VideoContainer::quickTimeMovie, VideoContainer::mpeg4, VideoContainer::appleM4V});
    return CompressedFolder::writeCopy(source, CompressionPlan::fileExtension(encoding.container), [&](const QString& temporary) {
        return VideoTranscoder::transcode(source, temporary, encoding, progress, cancelled);
    });
}

} // namespace Features::Compress
