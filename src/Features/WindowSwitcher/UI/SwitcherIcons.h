#pragma once

#include <QIcon>

namespace Features::WindowSwitcher {

struct SwitcherApp;

// The icon of a listed app: its desktop entry's icon (a theme's icon or an
// image file), else the icon its window gives itself, else the theme's icon
// named like its desktop-file id, else the generic application icon; never
// none.
class SwitcherIcons {
public:
    static QIcon icon(const SwitcherApp& app);
};

} // namespace Features::WindowSwitcher
