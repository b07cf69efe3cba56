#include "UI/Kit/FileActions.h"

#include "Shell/Files/FileOpenRule.h"
#include "UI/Overlays/HUD.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QUrl>

namespace UI {

std::optional<QString> FileActions::openRefusal(const QString& path)
{
    return Shell::FileOpenRule::refusal(path);
}

bool FileActions::open(const QString& path, HUD& hud)
{
    if (const auto refusal = openRefusal(path)) {
        hud.show(*refusal, QStringLiteral("exclamationmark.triangle"), HUD::errorTint);
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QIcon FileActions::icon(const QString& path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic"))));
}

} // namespace UI
