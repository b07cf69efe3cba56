#include "Features/Compress/Page/CompressPageTexts.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Compress/Engine/CompressionJob.h"
#include "Features/Compress/Plan/CompressionPlan.h"

#include <QLocale>

namespace Features::Compress {

QString CompressPageTexts::fileCount(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("1 file");
    return QLocale().toString(static_cast<qlonglong>(count)) + QStringLiteral(" files");
}

std::optional<QString> CompressPageTexts::listDetail(const QList<CompressionJob>& jobs,
                                                     const std::optional<QString>& skipped)
{
    if (jobs.isEmpty())
        return std::nullopt;
    quint64 bytes = 0;
    int photos = 0;
    for (const CompressionJob& job : jobs) {
        bytes += static_cast<quint64>(std::max<qint64>(0, job.originalBytes.value_or(0)));
        photos += job.kind == MediaKind::photo ? 1 : 0;
    }
    QStringList parts{Base::ByteFormatting::size(bytes),
                      CompressionPlan::summary(photos, static_cast<int>(jobs.size()) - photos)};
    if (skipped)
        parts.append(*skipped);
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> CompressPageTexts::skippedNote(int notMedia, int overLimit, int jobLimit)
{
    QStringList parts;
    if (notMedia >= 1)
        parts.append(QString::number(notMedia) + QStringLiteral(" not a photo or video, left out"));
    if (overLimit >= 1)
        parts.append(QString::number(overLimit) + QStringLiteral(" not added: the list holds ")
                     + QLocale().toString(jobLimit) + QStringLiteral(" files"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

std::optional<QString> CompressPageTexts::sentence(const QList<CompressionJob>& jobs)
{
    int done = 0;
    int kept = 0;
    int failed = 0;
    for (const CompressionJob& job : jobs) {
        done += job.state == CompressionJob::State::done ? 1 : 0;
        kept += job.state == CompressionJob::State::keptAsIs ? 1 : 0;
        failed += job.state == CompressionJob::State::failed ? 1 : 0;
    }
    QStringList parts;
    if (done > 0)
        parts.append(QString::number(done) + QStringLiteral(" made smaller"));
    if (kept > 0)
        parts.append(QString::number(kept) + QStringLiteral(" already as small as this setting makes them"));
    if (failed > 0)
        parts.append(QString::number(failed) + QStringLiteral(" could not be done"));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString CompressPageTexts::fitNote(bool photoTarget, bool videoTarget)
{
    if (photoTarget && videoTarget)
        return QStringLiteral("The best quality that fits. A photo is never made smaller than 640 pixels across, and a "
                              "video too long to stay watchable is left alone.");
    if (photoTarget)
        return QStringLiteral(
            "Photos get the best quality that fits, and are made smaller across only if they must, never below 640 "
            "pixels.");
    if (videoTarget)
        return QStringLiteral("Videos get the bit rate that fits their length. One too long to stay watchable is left "
                              "alone and says so.");
    return QStringLiteral("Off: the quality above decides the size.");
}

QString CompressPageTexts::formatNote(PhotoFormat selected, const std::function<bool(PhotoFormat)>& isAvailable)
{
    QString note;
    if (selected == PhotoFormat::same)
        note = QStringLiteral("Each photo keeps its own format.");
    else if (selected == PhotoFormat::png)
        note = QStringLiteral("PNG is lossless, so a photo usually comes out larger and is kept as is.");
    else
        note = QStringLiteral("Every photo becomes ") + label(selected) + QLatin1Char('.');
    QStringList missing;
    for (PhotoFormat format : allPhotoFormats())
        if (format != PhotoFormat::same && !isAvailable(format))
            missing.append(label(format));
    if (!missing.isEmpty())
        note += QLatin1Char(' ') + missing.join(QStringLiteral(", "))
                + QStringLiteral(" is not available on this computer.");
    return note;
}

QString CompressPageTexts::qualityNote(CompressionQuality quality)
{
    switch (quality) {
    case CompressionQuality::smaller: return QStringLiteral("Good for sharing. Videos go down to 720p.");
    case CompressionQuality::balanced:
        return QStringLiteral("Hard to tell from the original. Videos up to 1080p in HEVC.");
    case CompressionQuality::best: return QStringLiteral("Keeps full resolution. Videos in HEVC at their own size.");
    }
    return {};
}

QString CompressPageTexts::qualityLabel(CompressionQuality quality)
{
    switch (quality) {
    case CompressionQuality::smaller: return QStringLiteral("Smaller");
    case CompressionQuality::balanced: return QStringLiteral("Balanced");
    case CompressionQuality::best: return QStringLiteral("Best");
    }
    return {};
}

QString CompressPageTexts::compressButton(int waiting)
{
    return waiting > 0 ? QStringLiteral("Compress ") + QString::number(waiting) : QStringLiteral("Compress");
}

} // namespace Features::Compress
