#pragma once

#include "Platform/Desktop/MenuElement.h"

#include <QtGlobal>

namespace Platform {

// The menus of other running applications.
class ApplicationMenus {
public:
    virtual ~ApplicationMenus() = default;

    // The menus of the application's menu bar, in order, without any menu the
    // desktop itself puts there; nothing when it shows no menu bar that can
    // be read. Blocks; call it off the GUI thread.
    virtual std::optional<MenuElements> menuBar(qint64 processId) = 0;
};

} // namespace Platform
