#include "Features/Uninstaller/UI/AppIcons.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Uninstaller {

QIcon AppIcons::icon(const InstalledApp& app)
{
    if (QDir::isAbsolutePath(app.icon) && QFileInfo(app.icon).isFile())
        return QIcon(app.icon);
    if (!app.icon.isEmpty() && QIcon::hasThemeIcon(app.icon))
        return QIcon::fromTheme(app.icon);
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace Features::Uninstaller
