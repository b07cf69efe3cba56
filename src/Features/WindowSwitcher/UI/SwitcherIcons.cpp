#include "Features/WindowSwitcher/UI/SwitcherIcons.h"

#include "Features/WindowSwitcher/SwitcherApp.h"
#include "UI/Kit/Symbols.h"

namespace Features::WindowSwitcher {

QIcon SwitcherIcons::icon(const SwitcherApp& app)
{
    UI::Symbols::icon(QStringLiteral("app")); // readies the desktop's icon theme
    if (app.bundleID) {
        for (const QString& name : {*app.bundleID, app.bundleID->section(u'.', -1).toLower()})
            if (!name.isEmpty() && QIcon::hasThemeIcon(name))
                return QIcon::fromTheme(name);
    }
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace Features::WindowSwitcher
