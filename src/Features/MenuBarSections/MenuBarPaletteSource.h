#pragma once

#include "Shell/Palette/PaletteSource.h"

namespace Features::MenuBarSections {

class MenuBarSectionsService;

// The tray-icon rows: showing the hidden icons or hiding them again, and
// showing every one. Built while the service cannot run, they carry its
// reason, so they can be found and say why nothing happens.
class MenuBarPaletteSource : public Shell::PaletteSource {
public:
    explicit MenuBarPaletteSource(MenuBarSectionsService& service);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    MenuBarSectionsService& m_service;
};

} // namespace Features::MenuBarSections
