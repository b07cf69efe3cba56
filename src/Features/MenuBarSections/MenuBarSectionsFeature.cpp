#include "Features/MenuBarSections/MenuBarSectionsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/MenuBarSections/MenuBarSectionsControl.h"
#include "Features/MenuBarSections/MenuBarPaletteSource.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Features/MenuBarSections/MenuBarSectionsSettings.h"
#include "Shell/Contributions.h"
#include "Shell/FeatureContext.h"

namespace Features::MenuBarSections {

MenuBarSectionsFeature::MenuBarSectionsFeature()
    : m_service(std::make_unique<MenuBarSectionsService>())
{
}

MenuBarSectionsFeature::~MenuBarSectionsFeature() = default;

void MenuBarSectionsFeature::install(Shell::FeatureContext& context)
{
    MenuBarSectionsService& service = *m_service;
    m_paletteRows = std::make_unique<MenuBarPaletteSource>(service);
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherMenuBarIcons, m_paletteRows.get()});
    context.contributions.add(
        Shell::Contributions::Settings{QStringLiteral("menuBarSections"), MenuBarSectionsSettings::declarations()});
    context.contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::menuBarSections,
        Shell::FeatureLauncher::Control{
            [&service] { return service.isRunning(); },
            [&service] { service.start(); },
            [&service] { service.stop(); },
            {},
        },
        [&settings = context.defaults.rules()](Shell::ServiceDemandInputs& inputs) {
            inputs.menuBarSectionsEnabled = settings.read(MenuBarSectionsSettings::enabled);
        },
    });
    context.contributions.add(Shell::Contributions::Control{
        QStringLiteral("system"), 3, [&rules = context.defaults.rules(), &launcher = context.launcher] {
            return QList<Shell::Control>{MenuBarSectionsControl::make(rules, [&launcher] { launcher.reconcile(); })};
        }});
}

} // namespace Features::MenuBarSections
