#pragma once

#include "Shell/FeatureModule.h"

#include <memory>

namespace Shell {
struct FeatureContext;
}

namespace Features::MenuBarSections {

class MenuBarSectionsService;
class MenuBarPaletteSource;

// The icon hiding: owns its service and brings the shell its settings and
// the service, which the launcher starts while "menuBarSections.enabled"
// asks for it.
class MenuBarSectionsFeature : public Shell::FeatureModule {
public:
    MenuBarSectionsFeature();
    ~MenuBarSectionsFeature() override;

    void install(Shell::FeatureContext& context);

    MenuBarSectionsService& service() { return *m_service; }

private:
    std::unique_ptr<MenuBarSectionsService> m_service;
    std::unique_ptr<MenuBarPaletteSource> m_paletteRows;
};

} // namespace Features::MenuBarSections
