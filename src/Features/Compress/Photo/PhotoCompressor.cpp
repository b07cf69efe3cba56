#include "Features/Compress/Photo/PhotoCompressor.h"

#include "Base/Files/FileDescriptor.h"
#include "Features/Compress/Engine/CompressedFolder.h"
#include "Features/Compress/Photo/PhotoSource.h"
#include "Features/Compress/Plan/MediaTypes.h"

namespace Features::Compress {

namespace {

// Several frames may only be written in their own type.
bool flattensFrames(const PhotoSource& photo, const QString& type)
{
    return photo.frames() >= 2 && photo.typeIdentifier() != type;
}

} // namespace

std::optional<CompressionError> PhotoCompressor::compress(const QString& source, const QString& destination,
                                                          const QString& type, double quality)
{
    const std::optional<PhotoSource> photo = PhotoSource::open(source, true);
    if (!photo)
        return CompressionError::unreadable();
    if (flattensFrames(*photo, type))
        return CompressionError::animated();
    // Straight into the file where the type allows: no whole encoding in
    // memory to grow, copy and let go, which on a first copy is most of the
    // process's new memory and what its threads' page faults queue behind.
    const bool written = CompressedFolder::writeNew(destination, [&](int descriptor) {
        if (const std::optional<bool> streamed = photo->writeTo(descriptor, type, quality))
            return *streamed;
        const std::optional<QByteArray> encoding = photo->encode(type, quality, std::nullopt);
        return encoding && Base::FileDescriptor::writeAll(descriptor, *encoding);
    });
    if (!written)
        return CompressionError::writeFailed();
    return std::nullopt;
}

std::variant<PhotoFit::Fitted, CompressionError> PhotoCompressor::fit(const QString& source, const QString& type,
                                                                      double ceiling, qint64 target)
{
    const std::optional<PhotoSource> photo = PhotoSource::open(source);
    if (!photo)
        return CompressionError::unreadable();
    if (flattensFrames(*photo, type))
        return CompressionError::animated();
    return PhotoFit::fit(photo->longSide(), MediaTypes::isLossy(type), ceiling, target,
                         [&photo, &type](double quality, std::optional<int> maxPixel) {
                             return photo->encode(type, quality, maxPixel);
                         });
}

} // namespace Features::Compress
