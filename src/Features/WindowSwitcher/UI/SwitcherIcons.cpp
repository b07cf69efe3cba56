#include "Features/WindowSwitcher/UI/SwitcherIcons.h"

#include "Core/Wallpaper/PictureFile.h"
#include "Features/WindowSwitcher/SwitcherApp.h"
#include "UI/Kit/Symbols.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace Features::WindowSwitcher {

namespace {

std::optional<QIcon> entryIcon(const QString& icon)
{
    if (icon.isEmpty())
        return std::nullopt;
    // An icon of a path that names no image is not null, only empty: the
    // image's head is read to know. A FIFO or a device under the name is
    // never opened to wait on.
    if (QDir::isAbsolutePath(icon)) {
        const bool readable = Core::PictureFile::isRegular(icon) && QImageReader(icon).canRead();
        return readable ? std::optional(QIcon(icon)) : std::nullopt;
    }
    return QIcon::hasThemeIcon(icon) ? std::optional(QIcon::fromTheme(icon)) : std::nullopt;
}

} // namespace

QIcon SwitcherIcons::icon(const SwitcherApp& app)
{
    UI::Symbols::icon(QStringLiteral("app")); // readies the desktop's icon theme
    if (const std::optional<QIcon> entry = entryIcon(app.icon))
        return *entry;
    if (!app.windowIcon.isNull())
        return QIcon(QPixmap::fromImage(app.windowIcon));
    if (app.desktopID) {
        for (const QString& name : {*app.desktopID, app.desktopID->section(u'.', -1).toLower()})
            if (!name.isEmpty() && QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
    }
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace Features::WindowSwitcher
