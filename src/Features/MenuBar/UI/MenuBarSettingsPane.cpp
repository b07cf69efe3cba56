#include "Features/MenuBar/UI/MenuBarSettingsPane.h"

#include "Base/Text/PlatformWording.h"
#include "Features/MenuBar/MenuBarModulesModel.h"
#include "Features/MenuBar/UI/MenuBarModulesSection.h"
#include "Shell/Contributions.h"

namespace Features::MenuBar {

void MenuBarSettingsPane::registerWith(Shell::Contributions& contributions, Core::Defaults& defaults,
                                       MenuBarService& service, const Bluetooth::BluetoothBatteryService& accessories,
                                       std::function<void()> reconcile)
{
    const auto make = [&defaults, &service, &accessories, reconcile]() -> QWidget* {
        // The model lives with the pane: each window has its own.
        auto* model = new MenuBarModulesModel(defaults, service, reconcile);
        auto* section = new MenuBarModulesSection(*model, accessories);
        model->setParent(section);
        return section;
    };
    contributions.add(Shell::Contributions::SettingsPane{QString::fromLatin1(paneID),
                                                         Base::PlatformWording::text(QStringLiteral("Menu Bar")),
                                                         QStringLiteral("menubar.rectangle"), make});
}

} // namespace Features::MenuBar
