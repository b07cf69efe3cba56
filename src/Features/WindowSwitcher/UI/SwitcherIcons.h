#pragma once

#include <QIcon>

namespace Features::WindowSwitcher {

struct SwitcherApp;

// The icon of a listed app: the desktop's theme icon named like its
// desktop-file id, else the generic application icon; never none.
class SwitcherIcons {
public:
    static QIcon icon(const SwitcherApp& app);
};

} // namespace Features::WindowSwitcher
