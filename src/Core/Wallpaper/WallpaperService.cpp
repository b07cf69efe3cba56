#include "Core/Wallpaper/WallpaperService.h"

#include <QMimeDatabase>

namespace Core {

bool WallpaperService::isImage(const QUrl& url)
{
    if (!url.isLocalFile())
        return false;
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(url.toLocalFile(), QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const QString svg = QStringLiteral("image/svg+xml");
    return (type.name().startsWith(QLatin1String("image/")) || type.inherits(QStringLiteral("image/x-generic")))
        && type.name() != svg && !type.inherits(svg);
}

std::optional<QString> WallpaperService::set(const QUrl& image, const QStringList& screens)
{
    Q_UNUSED(screens);
    if (!isImage(image))
        return notAPicture();
    return notYet();
}

QString WallpaperService::notAPicture()
{
    return QStringLiteral("That is not a picture.");
}

QString WallpaperService::notYet()
{
    return QStringLiteral("The wallpaper cannot be set yet.");
}

} // namespace Core
