#include "Features/Storage/UI/SpaceFileIcon.h"

#include "UI/Kit/Symbols.h"

#include <QMimeDatabase>

namespace Features::Storage {

QIcon SpaceFileIcon::icon(const QString& path, bool isDirectory)
{
    if (isDirectory)
        return UI::Symbols::fromTheme(QStringLiteral("folder"));
    // By name alone: reading the contents of every row's file would be slow.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    QIcon icon = UI::Symbols::fromTheme(type.iconName());
    if (icon.isNull())
        icon = UI::Symbols::fromTheme(type.genericIconName(), UI::Symbols::fromTheme(QStringLiteral("text-x-generic")));
    return icon;
}

} // namespace Features::Storage
