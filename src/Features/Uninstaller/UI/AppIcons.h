#pragma once

#include "Features/Uninstaller/InstalledApp.h"

#include <QIcon>

namespace Features::Uninstaller {

// An app's icon by its entry's Icon: a file, else a name of the icon theme,
// else an AppImage's own picture, else the theme's icon for programs.
class AppIcons {
public:
    static QIcon icon(const InstalledApp& app);
};

} // namespace Features::Uninstaller
