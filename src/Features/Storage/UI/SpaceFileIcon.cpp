#include "Features/Storage/UI/SpaceFileIcon.h"

#include <QMimeDatabase>

namespace Features::Storage {

QIcon SpaceFileIcon::icon(const QString& path, bool isDirectory)
{
    if (isDirectory)
        return QIcon::fromTheme(QStringLiteral("folder"));
    // By name alone: reading the contents of every row's file would be slow.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic")));
    return icon;
}

} // namespace Features::Storage
