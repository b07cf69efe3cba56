#include "Features/Compress/Engine/CompressedFolder.h"

#include "Base/Files/FileDescriptor.h"
#include "Shell/Files/FileRename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Compress {

namespace {

constexpr int mostCopyNumbers = 100'000;

QByteArray encodedPath(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

QString CompressedFolder::folderFor(const QString& original)
{
    return QFileInfo(original).absolutePath() + QLatin1Char('/') + QLatin1String(name);
}

CompressedFolder::Preparation CompressedFolder::prepare(const QString& folder)
{
    const QByteArray path = encodedPath(folder);
    if (::mkdirat(AT_FDCWD, path.constData(), 0777) == 0)
        return Preparation::created;
    struct stat status {};
    if (errno == EEXIST && ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return Preparation::existed;
    return Preparation::failed;
}

bool CompressedFolder::removeIfEmpty(const QString& folder)
{
    return ::rmdir(encodedPath(folder).constData()) == 0;
}

QString CompressedFolder::temporaryPath(const QString& folder, const QString& extension)
{
    return folder + QStringLiteral("/.tessary-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
           + QLatin1Char('.') + extension;
}

bool CompressedFolder::isTemporaryName(const QString& fileName)
{
    // ".tessary-", an upper-case UUID as temporaryPath writes it, an extension.
    static const QRegularExpression ours(QStringLiteral(
        "^\\.tessary-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.[A-Za-z0-9]+$"));
    return ours.match(fileName).hasMatch();
}

bool CompressedFolder::writeNew(const QString& path, const QByteArray& bytes)
{
    return writeNew(path, [&bytes](int descriptor) { return Base::FileDescriptor::writeAll(descriptor, bytes); });
}

bool CompressedFolder::writeNew(const QString& path, const std::function<bool(int descriptor)>& write)
{
    const QByteArray encoded = encodedPath(path);
    const int descriptor = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return false;
    const bool written = write(descriptor) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (written && closed)
        return true;
    ::unlink(encoded.constData());
    return false;
}

std::optional<QString> CompressedFolder::place(const QString& temporary, const QString& folder, const QString& base,
                                               const QString& extension)
{
    const QByteArray from = encodedPath(temporary);
    for (int number = 1; number <= mostCopyNumbers; ++number) {
        const QString name = number == 1 ? base : base + QLatin1Char(' ') + QString::number(number);
        const QString destination = folder + QLatin1Char('/') + name + QLatin1Char('.') + extension;
        const int error = Shell::FileRename::moveWithoutReplacing(from, encodedPath(destination));
        if (error == 0)
            return destination;
        if (error != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

void CompressedFolder::remove(const QString& path)
{
    if (!path.isEmpty())
        ::unlink(encodedPath(path).constData());
}

CompressionOutcome CompressedFolder::writeCopy(
    const QString& original, const QString& extension,
    const std::function<std::optional<CompressionError>(const QString&)>& write)
{
    const QString folder = folderFor(original);
    const QString temporary = temporaryPath(folder, extension);
    if (std::optional<CompressionError> failure = write(temporary)) {
        remove(temporary);
        return CompressionOutcome::failure(*failure);
    }
    const std::optional<QString> placed = place(temporary, folder, QFileInfo(original).completeBaseName(), extension);
    if (!placed) {
        remove(temporary);
        return CompressionOutcome::failure(CompressionError::writeFailed());
    }
    return CompressionOutcome::copy(*placed);
}

} // namespace Features::Compress
