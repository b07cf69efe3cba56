#include "Features/Compress/Plan/CompressionPlan.h"

#include "Features/Compress/Plan/MediaTypes.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace Features::Compress {

namespace {

QString countedNoun(int count, const char* noun)
{
    return QString::number(count) + QLatin1Char(' ') + QLatin1String(noun) + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

QString CompressionPlan::summary(int photos, int videos)
{
    if (photos == 0 && videos == 0)
        return QStringLiteral("Nothing");
    if (videos == 0)
        return countedNoun(photos, "photo");
    if (photos == 0)
        return countedNoun(videos, "video");
    return countedNoun(photos, "photo") + QStringLiteral(" and ") + countedNoun(videos, "video");
}

std::optional<qint64> CompressionPlan::fileSize(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return static_cast<qint64>(status.st_size);
}

bool CompressionPlan::isRegularFile(const QString& path)
{
    struct stat status {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

QString CompressionPlan::fileExtension(const QString& typeIdentifier)
{
    return MediaTypes::fileExtension(typeIdentifier);
}

VideoContainer CompressionPlan::videoFileType(const QString& sourcePath, const QList<VideoContainer>& supported)
{
    const QString extension = QFileInfo(sourcePath).suffix().toLower();
    if (extension == QLatin1String("mp4") && supported.contains(VideoContainer::mpeg4))
        return VideoContainer::mpeg4;
    if (extension == QLatin1String("m4v") && supported.contains(VideoContainer::appleM4V))
        return VideoContainer::appleM4V;
    if (supported.isEmpty() || supported.contains(VideoContainer::quickTimeMovie))
        return VideoContainer::quickTimeMovie;
    return supported.first();
}

QString CompressionPlan::fileExtension(VideoContainer container)
{
    switch (container) {
    case VideoContainer::mpeg4: return QStringLiteral("mp4");
    case VideoContainer::appleM4V: return QStringLiteral("m4v");
    case VideoContainer::quickTimeMovie: break;
    }
    return QStringLiteral("mov");
}

} // namespace Features::Compress
