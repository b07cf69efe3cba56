#include "App/FeatureList.h"

#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "Core/Settings/Defaults.h"
#include "Features/Battery/BatteryFeature.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Battery/UI/BatteryPanelSection.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksFeature.h"
#include "Features/Disks/UI/DisksPanelSection.h"
#include "Features/MenuBar/MenuBarFeature.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/UI/MenuBarSettingsPane.h"
#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"
#include "Platform/Settings/UserDefaults.h"
#include "Features/MenuBarSections/MenuBarSectionsFeature.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Core/Services/CoreServices.h"
#include "Features/Palette/Rows/FileVerbs.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Features/RecentFiles/UI/RecentFilesFeature.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetPaletteSource.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/StorageFeature.h"
#include "Features/Storage/UI/DuplicatesAndFindPages.h"
#include "Features/Storage/UI/SpacePageFeature.h"
#include "Features/Storage/UI/StoragePages.h"
#include "Features/SystemMonitor/Sampling/SystemMonitor.h"
#include "Features/SystemMonitor/Sensors/SensorService.h"
#include "Features/SystemMonitor/SystemMonitorFeature.h"
#include "Features/SystemMonitor/UI/SystemPageFeature.h"
#include "Features/SystemMonitor/UI/SystemPanelSection.h"
#include "Features/SystemMonitor/UI/SystemSectionView.h"
#include "Features/Trash/UI/TrashFeature.h"
#include "Features/USB/USBDeviceService.h"
#include "Features/USB/USBFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"

namespace App {

// One line per feature. Launch at login has nothing to contribute yet.
void makeFeatures(FeatureModules& modules, Composition& services)
{
    Shell::Contributions& contributions = modules.context().contributions;
    Platform::Backends& platform = modules.context().platform;
    Core::Defaults& defaults = modules.context().defaults;
    Core::CoreServices& core = modules.context().core;
    modules.add<Features::Trash::TrashFeature>(platform);
    auto& clipboard = modules.add<Features::Clipboard::ClipboardFeature>(platform, defaults);
    // The snippets come after the clipboard, whose monitor their expander
    // tells of its own writes; the history's rows save into them.
    auto& snippets = modules.add<Features::Snippets::SnippetsFeature>(platform, defaults, clipboard.monitor());
    clipboard.saveSnippetsWith([&service = snippets.service()](const QString& text) { service.addExpanding(text); });
    auto& scratchpad = modules.add<Features::Scratchpad::ScratchpadFeature>(defaults);
    auto& palette = modules.add<Features::Palette::PaletteFeature>(
        platform, defaults, core,
        Features::Palette::PaletteFeature::Lent{
            .ownClipboardWrite = [&monitor = clipboard.monitor()] {
                monitor.setLastChangeCount(monitor.pasteboard().changeCount());
            },
            .typeText = [&service = snippets.service()](const QString& text) { service.typeLiteral(text); },
            .openScratchpad = [&window = scratchpad.window()] { window.show(); },
            .newScratchNote = [&notes = scratchpad.service(), &window = scratchpad.window()] {
                notes.add();
                window.show();
            },
        });
    // The history's rows show files with the palette's verbs, made after it.
    clipboard.usePalette({
        .fileVerbs = [&palette](const QUrl& file) { return palette.fileVerbs().verbs(file.toLocalFile()); },
        .showLargeType = [&palette](const QString& text) { palette.showLargeType(text); },
    });
    modules.add<Features::Shortcuts::ShortcutsFeature>(platform, defaults, core, palette.catalogue(),
                                                       palette.controller());
    Features::Storage::StorageFeature::registerWith(contributions, &Features::Storage::StorageService::sharedIfMade,
                                                    Features::Storage::StoragePages::makers());
    Features::Storage::DuplicatesAndFindPages::registerWith(contributions, services.hud());
    Features::Storage::SpacePageFeature::registerWith(contributions);
    Features::SystemMonitor::SystemMonitorFeature::registerWith(contributions, services.defaults());
    Features::Disks::DisksFeature::registerWith(contributions, Features::Disks::DiskService::shared(), services.defaults().store());
    Features::Battery::BatteryFeature::registerWith(contributions, Features::Battery::BatteryService::shared());
    Features::Bluetooth::BluetoothFeature::registerWith(contributions, Features::Bluetooth::BluetoothBatteryService::shared());
    Features::USB::USBFeature::registerWith(contributions, Features::USB::USBDeviceService::shared());
    Features::MenuBar::MenuBarFeature::registerWith(
        contributions, Features::MenuBar::MenuBarService::shared(services.defaults()),
        {Features::Battery::BatteryService::shared(), Features::Bluetooth::BluetoothBatteryService::shared(),
         Features::USB::USBDeviceService::shared(), Features::SystemMonitor::SystemMonitor::shared(),
         Features::Disks::DiskService::shared(),
         Features::Network::NetworkFeature::sharedServices(services.defaults()).monitor(),
         Features::SystemMonitor::SensorService::shared()});
    contributions.add(Shell::Contributions::StatusItemReadouts{
        [&readouts = Features::MenuBar::MenuBarService::shared(services.defaults()),
         &defaults = services.defaults()](Shell::StatusItemTitle& title) {
            Features::MenuBar::MenuBarTitlePresenter::attach(readouts, title, [&defaults] {
                return defaults.store().boolean(QStringLiteral("menuBar.showsGraphs"));
            });
        },
        [&readouts = Features::MenuBar::MenuBarService::shared(services.defaults())] {
            return Features::MenuBar::MenuBarTitlePresenter::freshLines(readouts);
        },
    });
    Features::Battery::BatteryPanelSection::registerWith(contributions, Features::Battery::BatteryService::shared(),
                                                         Features::Bluetooth::BluetoothBatteryService::shared());
    Features::MenuBar::MenuBarSettingsPane::registerWith(
        contributions, services.defaults(), Features::MenuBar::MenuBarService::shared(services.defaults()),
        Features::Bluetooth::BluetoothBatteryService::shared(), [&services] { services.launcher().reconcile(); });
    Features::MenuBarSections::MenuBarSectionsFeature::registerWith(
        contributions, Features::MenuBarSections::MenuBarSectionsService::shared());
    Features::SystemMonitor::SystemPanelSection::registerWith(
        contributions, Features::SystemMonitor::SystemMonitor::shared(), Features::Battery::BatteryService::shared(),
        Features::SystemMonitor::SensorService::shared());
    Features::Disks::DisksPanelSection::registerWith(contributions, Features::Disks::DiskService::shared());
    modules.add<Features::RecentFiles::RecentFilesFeature>(platform, services.defaults());
    Features::Network::NetworkFeature::registerWith(contributions, Features::Network::NetworkFeature::sharedServices(services.defaults()));
    Features::SystemMonitor::SystemPageFeature::registerWith(
        contributions, Features::Network::NetworkFeature::sharedServices(services.defaults()).monitor(), services.defaults(),
        {[&services](Shell::MainDestination destination) { services.mainWindow().show(destination); },
         [] {
             return new Features::SystemMonitor::SystemSectionView(
                 Features::SystemMonitor::SystemMonitor::shared(), Features::Battery::BatteryService::shared(),
                 Features::SystemMonitor::SensorService::shared(), Features::SystemMonitor::SystemSectionView::Form::wide);
         }});
}

} // namespace App
