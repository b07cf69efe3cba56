#include "Features/Compress/Plan/MediaTypes.h"

#include <QMimeDatabase>

#include <array>
#include <utility>

namespace Features::Compress {

QString MediaTypes::fileExtension(const QString& typeIdentifier)
{
    const std::array<std::pair<const QString*, const char*>, 8> extensions{{
        {&jpeg, "jpeg"}, {&png, "png"}, {&heic, "heic"}, {&heif, "heif"},
        {&avif, "avif"}, {&webp, "webp"}, {&gif, "gif"}, {&tiff, "tiff"},
    }};
    for (const auto& [type, extension] : extensions)
        if (*type == typeIdentifier)
            return QString::fromLatin1(extension);
    return QStringLiteral("img");
}

bool MediaTypes::isLossy(const QString& typeIdentifier)
{
    return typeIdentifier == jpeg || typeIdentifier == heic || typeIdentifier == heif || typeIdentifier == avif;
}

std::optional<MediaKind> MediaTypes::kindOfName(const QString& fileName)
{
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return std::nullopt;
    const QString name = type.name();
    if (name.startsWith(QLatin1String("video/")))
        return MediaKind::video;
    if (name.startsWith(QLatin1String("image/")) && !type.inherits(QStringLiteral("image/svg+xml"))
        && name != QLatin1String("image/svg+xml"))
        return MediaKind::photo;
    return std::nullopt;
}

} // namespace Features::Compress
