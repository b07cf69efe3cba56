#include "Features/Compress/Engine/PhotoCopy.h"

#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Photo/PhotoCompressor.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Plan/CompressionPlan.h"

#include <QFileInfo>

namespace Features::Compress {

CompressionOutcome PhotoCopy::make(const QString& original, PhotoFormat format, double quality,
                                   std::optional<qint64> target, const QSet<QString>& writable)
{
    QString sourceType;
    if (const std::optional<PhotoSource> photo = PhotoSource::open(original))
        sourceType = photo->typeIdentifier();
    if (sourceType.isEmpty())
        return CompressionOutcome::failure(CompressionError::unreadable());
    const QString outputType = typeIdentifier(format).value_or(sourceType);
    if (!writable.contains(outputType))
        return CompressionOutcome::failure(
            CompressionError::cannotWrite(CompressionPlan::fileExtension(outputType).toUpper()));
    const QString ownExtension = QFileInfo(original).suffix();
    const QString extension = outputType == sourceType && !ownExtension.isEmpty()
                                  ? ownExtension
                                  : CompressionPlan::fileExtension(outputType);
    return CompressedFolder::writeCopy(original, extension, [&](const QString& temporary) -> std::optional<CompressionError> {
        if (!target)
            return PhotoCompressor::compress(original, temporary, outputType, quality);
        auto fitted = PhotoCompressor::fit(original, outputType, quality, *target);
        if (const auto* failure = std::get_if<CompressionError>(&fitted))
            return *failure;
        if (!CompressedFolder::writeNew(temporary, std::get<PhotoFit::Fitted>(fitted).data))
            return CompressionError::writeFailed();
        return std::nullopt;
    });
}

} // namespace Features::Compress
