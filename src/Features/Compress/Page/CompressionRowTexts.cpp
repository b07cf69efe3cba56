#include "Features/Compress/Page/CompressionRowTexts.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Compress/Engine/CompressionJob.h"

#include <QFileInfo>

#include <cmath>

namespace Features::Compress {

QString CompressionRowTexts::duration(double seconds)
{
    const double rounded = std::isfinite(seconds) ? std::round(std::max(0.0, seconds)) : 0;
    const long long whole = static_cast<long long>(std::min(rounded, 1e15));
    return QString::asprintf("%lld:%02lld", whole / 60, whole % 60);
}

QString CompressionRowTexts::originalSize(const CompressionJob& job)
{
    if (!job.originalBytes)
        return QStringLiteral("-");
    return Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, *job.originalBytes)));
}

QString CompressionRowTexts::doneLine(const CompressionJob& job)
{
    const QString outputName = QFileInfo(job.output).fileName();
    const QString where = outputName == QFileInfo(job.path).fileName() ? QStringLiteral("in Compressed")
                                                                        : QStringLiteral("as ") + outputName;
    return originalSize(job) + QStringLiteral(" → ")
           + Base::ByteFormatting::size(static_cast<quint64>(std::max<qint64>(0, job.bytes))) + QStringLiteral(", saved ")
           + where;
}

QString CompressionRowTexts::keptLine(const CompressionJob& job)
{
    if (job.note)
        return *job.note + QLatin1Char('.');
    return QStringLiteral("Already about as small as this setting makes it.");
}

std::optional<int> CompressionRowTexts::savedPercent(const CompressionJob& job)
{
    if (!job.originalBytes || *job.originalBytes < 1)
        return std::nullopt;
    const double original = static_cast<double>(*job.originalBytes);
    return static_cast<int>(std::round((original - static_cast<double>(job.bytes)) / original * 100));
}

} // namespace Features::Compress
