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
    contributions.add(Shell::Contributions::SettingsPane{
        Shell::SettingsPane::menuBar, Base::PlatformWording::text(QStringLiteral("Menu Bar")),
        QStringLiteral("menubar.rectangle"), make,
        {QStringLiteral("menu bar figures"), QStringLiteral("graph"), QStringLiteral("beside the icon"), QStringLiteral("click"), QStringLiteral("status item"), QStringLiteral("cpu"), QStringLiteral("memory"), QStringLiteral("gpu"), QStringLiteral("temperature"), QStringLiteral("battery time"), QStringLiteral("time remaining"), QStringLiteral("accessory battery"), QStringLiteral("mouse battery"), QStringLiteral("disk space"), QStringLiteral("disk activity"), QStringLiteral("usb"), QStringLiteral("power"), QStringLiteral("watts"), QStringLiteral("network"), QStringLiteral("reorder"), QStringLiteral("width"), QStringLiteral("input source"), QStringLiteral("keyboard language"), QStringLiteral("layout"), QStringLiteral("language badge"), QStringLiteral("hidden icons"), QStringLiteral("shortcut")},
        {QStringLiteral("Draw a small history graph too"), QStringLiteral("Hide icons behind a divider"), QStringLiteral("Add an always hidden section"), QStringLiteral("Hide them again after"), QStringLiteral("Show or hide them"), QStringLiteral("Clicking the icon opens"), QStringLiteral("Show beside the icon"), QStringLiteral("Hidden icons"), QStringLiteral("Click"), QStringLiteral("Show a badge when the input source changes"), QStringLiteral("Input source"), QStringLiteral("Show as"), QStringLiteral("Which accessory")}});
}

} // namespace Features::MenuBar
