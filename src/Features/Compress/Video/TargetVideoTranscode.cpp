#include "Features/Compress/Video/TargetVideoTranscode.h"

#include "Base/Log/Log.h"
#include "Base/Text/ByteCountFormat.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Plan/CompressionPlan.h"
#include "Features/Compress/Plan/TargetPasses.h"
#include "Features/Compress/Video/VideoTranscoder.h"

#include <QFileInfo>

namespace Features::Compress {

namespace {

CompressionError refusalError(TargetSize::Refusal refusal, qint64 target)
{
    if (refusal == TargetSize::Refusal::unknownDuration)
        return CompressionError::cannotFit(QStringLiteral("Its length could not be read, so a size cannot be planned"));
    return CompressionError::cannotFit(QStringLiteral("Too long to fit under ") + Base::ByteCountFormat::file(target)
                                       + QStringLiteral(" and still be watchable"));
}

VideoContainer targetContainer(const QString& source)
{
    const QString extension = QFileInfo(source).suffix().toLower();
    if (extension == QLatin1String("mp4"))
        return VideoContainer::mpeg4;
    if (extension == QLatin1String("m4v"))
        return VideoContainer::appleM4V;
    return VideoContainer::quickTimeMovie;
}

VideoEncoding passEncoding(const QString& encoder, const TargetSize::VideoPlan& plan, VideoContainer container)
{
    VideoEncoding encoding;
    encoding.encoder = encoder;
    encoding.bitRate = plan.videoBitRate;
    encoding.frame = QSize(plan.width, plan.height);
    encoding.keyFrameSeconds = 2;
    encoding.audioBitRate = plan.audioBitRate.value_or(TargetSize::audioBitRate);
    encoding.audioSampleRate = 44'100;
    encoding.container = container;
    return encoding;
}

} // namespace

CompressionOutcome TargetVideoTranscode::run(const QString& source, qint64 target, const Progress& progress,
                                             const Cancelled& cancelled)
{
    const std::optional<VideoProbe> probe = VideoTranscoder::probe(source);
    if (!probe)
        return CompressionOutcome::failure(CompressionError::unreadable());
    const auto planned = TargetSize::videoPlan(target, probe->duration, probe->width, probe->height, probe->hasAudio);
    if (const auto* refusal = std::get_if<TargetSize::Refusal>(&planned))
        return CompressionOutcome::failure(refusalError(*refusal, target));
    const QString encoder = VideoTranscoder::hasEncoder(QStringLiteral("libx265")) ? QStringLiteral("libx265")
                            : VideoTranscoder::hasEncoder(QStringLiteral("libx264")) ? QStringLiteral("libx264")
                                                                                      : QString();
    if (encoder.isEmpty())
        return CompressionOutcome::failure(CompressionError::noPreset());
    const VideoContainer container = targetContainer(source);
    const QString extension = CompressionPlan::fileExtension(container);
    TargetPasses passes(std::get<TargetSize::VideoPlan>(planned), target);
    while (true) {
        const TargetSize::VideoPlan plan = passes.plan();
        TargetPasses::Verdict verdict = TargetPasses::Verdict::cannotFit;
        const CompressionOutcome outcome = CompressedFolder::writeCopy(
            source, extension, [&](const QString& temporary) -> std::optional<CompressionError> {
                if (cancelled())
                    return CompressionError::cancelled();
                const VideoEncoding encoding = passEncoding(encoder, plan, container);
                if (auto failure = VideoTranscoder::transcode(source, temporary, encoding, progress, cancelled))
                    return failure;
                const qint64 size = CompressionPlan::fileSize(temporary).value_or(0);
                Base::Log::storage().notice("Fit under: pass {} at {} bit/s and {}x{} made {} bytes for {}",
                                            Base::pub(passes.pass()), Base::pub(plan.videoBitRate),
                                            Base::pub(plan.width), Base::pub(plan.height), Base::pub(size),
                                            Base::pub(target));
                verdict = passes.afterPass(size);
                if (verdict == TargetPasses::Verdict::fits)
                    return std::nullopt;
                return CompressionError::cannotFit(QStringLiteral("Came out over ") + Base::ByteCountFormat::file(target)
                                                   + QStringLiteral(", so it was not kept"));
            });
        if (outcome.succeeded() || verdict != TargetPasses::Verdict::again)
            return outcome;
    }
}

} // namespace Features::Compress
