#include "Shell/Files/PastedImage.h"

#include "Base/Files/AbsolutePath.h"
#include "Base/Files/FileDescriptor.h"
#include "Base/Log/Log.h"
#include "Base/SystemError.h"
#include "Core/Payload/ImageFileStore.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QTimeZone>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shell {

namespace {

constexpr int mostNameAttempts = 999;
constexpr int mostWritePasses = 5;

bool pathIsFree(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) != 0 && errno == ENOENT;
}

std::optional<QString> firstFreePath(const QString& folder, const QDateTime& at, const QTimeZone& zone)
{
    for (int attempt = 1; attempt <= mostNameAttempts; ++attempt) {
        const QString path = folder + u'/' + PastedImage::name(at, attempt, zone);
        if (pathIsFree(path))
            return path;
    }
    return std::nullopt;
}

} // namespace

// The bytes come from other programs: the size is checked before any pixel
// is decoded, and only the expected format is decoded.
std::optional<QImage> PastedImage::decoded(const QByteArray& bytes, const QByteArray& format)
{
    if (bytes.isEmpty())
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!format.isEmpty() && reader.format() != format)
        return std::nullopt;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()
        || qint64(size.width()) * size.height() * 4 > Core::ImageFileStore::maximumDecodedBytes)
        return std::nullopt;
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

QString PastedImage::name(const QDateTime& at, int attempt, const QTimeZone& zone)
{
    const QString time = QLocale::c().toString(at.toTimeZone(zone), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"));
    const QString number = attempt > 1 ? u' ' + QString::number(attempt) : QString();
    return QStringLiteral("Pasted image ") + time + number + QStringLiteral(".png");
}

PastedImage::Outcome PastedImage::write(const QByteArray& png, const QString& folder, const QDateTime& at)
{
    return write(png, folder, at, QTimeZone::systemTimeZone());
}

PastedImage::Outcome PastedImage::write(const QByteArray& png, const QString& folder, const QDateTime& at,
                                        const QTimeZone& zone)
{
    // The folder comes from the file manager: a NUL in it would put the file
    // where the name stops, and a path too long for the last name fails
    // every name there is, slowly.
    const qsizetype longestName = QFile::encodeName(name(at, mostNameAttempts, zone)).size();
    if (!Base::AbsolutePath::isPlain(folder, Base::AbsolutePath::mostBytes - 1 - longestName))
        return Failure::noFolder;
    for (int pass = 0; pass < mostWritePasses; ++pass) {
        const std::optional<QString> path = firstFreePath(folder, at, zone);
        if (!path)
            return Failure::couldNotWrite;
        const QByteArray encoded = QFile::encodeName(*path);
        Base::FileDescriptor file(::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file.isValid()) {
            if (errno == EEXIST)
                continue; // taken since it was looked at: try the next free name
            Base::Log::files().error("Could not create a pasted image file: {}", Base::pub(Base::systemErrorText(errno)));
            return Failure::couldNotWrite;
        }
        if (!Base::FileDescriptor::writeAll(file.get(), png) || !file.close()) {
            Base::Log::files().error("Could not write a pasted image file: {}", Base::pub(Base::systemErrorText(errno)));
            ::unlink(encoded.constData());
            return Failure::couldNotWrite;
        }
        return *path;
    }
    return Failure::couldNotWrite;
}

std::optional<QByteArray> PastedImage::pngFrom(const QByteArray& png, const QByteArray& tiff)
{
    if (decoded(png, "png"))
        return png;
    const std::optional<QImage> image = decoded(tiff, "tiff");
    if (!image)
        return std::nullopt;
    QByteArray converted;
    QBuffer buffer(&converted);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(*image) || converted.isEmpty())
        return std::nullopt;
    return converted;
}

} // namespace Shell
