#include "Features/Presentation/CoverWallpaper.h"

#include "Platform/Desktop/DesktopSettings.h"

#include <QFileInfo>
#include <QImageReader>
#include <QUrl>

namespace Features::Presentation {

std::optional<QString> CoverWallpaper::localPath(const QString& address)
{
    const QUrl url(address.trimmed());
    if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty())
        return std::nullopt;
    const QString path = url.toLocalFile();
    return path.isEmpty() ? std::nullopt : std::optional(path);
}

QImage CoverWallpaper::load(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > largestFileBytes)
        return {};
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > mostPixels)
        return {};
    return reader.read();
}

QImage CoverWallpaper::current(Platform::DesktopSettings& settings)
{
    const std::optional<QVariant> address =
        settings.read(QStringLiteral("org.gnome.desktop.background"), QStringLiteral("picture-uri"));
    if (!address)
        return {};
    const std::optional<QString> path = localPath(address->toString());
    return path ? load(*path) : QImage();
}

} // namespace Features::Presentation
