#include "App/FeatureList.h"

#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "Core/Settings/Defaults.h"
#include "Features/Battery/BatteryFeature.h"
#include "Features/Battery/BatteryService.h"
#include "Features/Battery/UI/BatteryPanelSection.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Clipboard/ClipboardFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Clipboard/UI/ClipboardPanelFeature.h"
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
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Palette/Rows/FileVerbs.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Features/RecentFiles/RecentFilesFeature.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Features/RecentFiles/UI/RecentFilesPanelSection.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetPaletteSource.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Storage/UI/StorageFeature.h"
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
#include "Platform/Clipboard/ClipboardBackends.h"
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
    auto& palette = modules.add<Features::Palette::PaletteFeature>(
        platform, defaults, core,
        Features::Palette::PaletteFeature::Lent{
            .ownClipboardWrite = [&defaults] {
                Features::Clipboard::ClipboardMonitor& monitor =
                    Features::Clipboard::ClipboardFeature::sharedServices(defaults).monitor();
                monitor.setLastChangeCount(monitor.pasteboard().changeCount());
            },
            .typeText = [&defaults](const QString& text) {
                Features::Snippets::SnippetService::shared(defaults.store()).typeLiteral(text);
            },
            .openScratchpad = [&defaults] { Features::Scratchpad::ScratchpadWindowController::shared(defaults).show(); },
            .newScratchNote = [&defaults] {
                Features::Scratchpad::ScratchpadService::shared().add();
                Features::Scratchpad::ScratchpadWindowController::shared(defaults).show();
            },
        });
    modules.add<Features::Shortcuts::ShortcutsFeature>(platform, defaults, core, palette.catalogue(),
                                                       palette.controller());
    Features::Clipboard::ClipboardPanelFeature::registerWith(contributions, Features::Clipboard::ClipboardFeature::sharedServices(services.defaults()));
    modules.add<Features::Storage::StorageFeature>(platform);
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
    Features::RecentFiles::RecentFilesFeature::registerWith(
        contributions, Features::RecentFiles::RecentFilesService::shared(services.defaults().store()));
    Features::RecentFiles::RecentFilesPanelSection::registerWith(
        contributions, Features::RecentFiles::RecentFilesService::shared(services.defaults().store()),
        Features::RecentFiles::ThumbnailCache::shared());
    Features::Network::NetworkFeature::registerWith(contributions, Features::Network::NetworkFeature::sharedServices(services.defaults()));
    Features::SystemMonitor::SystemPageFeature::registerWith(
        contributions, Features::Network::NetworkFeature::sharedServices(services.defaults()).monitor(), services.defaults(),
        {[&services](Shell::MainDestination destination) { services.mainWindow().show(destination); },
         [] {
             return new Features::SystemMonitor::SystemSectionView(
                 Features::SystemMonitor::SystemMonitor::shared(), Features::Battery::BatteryService::shared(),
                 Features::SystemMonitor::SensorService::shared(), Features::SystemMonitor::SystemSectionView::Form::wide);
         }});
    // The expander lends the clipboard; the history must not take its text for a copy.
    const auto resyncClipboardHistory = [&services] {
        Features::Clipboard::ClipboardMonitor& monitor =
            Features::Clipboard::ClipboardFeature::sharedServices(services.defaults()).monitor();
        monitor.setLastChangeCount(Platform::Backends::current().clipboard().pasteboard().changeCount());
    };
    Features::Snippets::SnippetsFeature::registerWith(
        contributions, Features::Snippets::SnippetService::shared(services.defaults().store(), resyncClipboardHistory));
    Features::Scratchpad::ScratchpadFeature::registerWith(
        contributions, Features::Scratchpad::ScratchpadWindowController::shared(services.defaults()));
    contributions.add(Shell::Contributions::PaletteRows{
        Shell::PaletteSlot::launcherSnippets,
        &Features::Snippets::SnippetService::shared(services.defaults().store()).paletteSource()});
    Features::Clipboard::ClipboardPaletteSource& clipboardRows =
        Features::Clipboard::ClipboardFeature::sharedServices(services.defaults()).paletteSource();
    clipboardRows.setHooks({
        .sectionShown =
            [&services] {
                return Shell::PanelSectionAvailability(services.defaults(), services.contributions())
                    .available()
                    .contains(Core::PanelSection::clipboard);
            },
        .fileVerbs = [&palette](const QUrl& file) { return palette.fileVerbs().verbs(file.toLocalFile()); },
        .showLargeType = [&palette](const QString& text) { palette.showLargeType(text); },
        .saveAsSnippet =
            [&services](const QString& text) {
                Features::Snippets::SnippetService::shared(services.defaults().store()).addExpanding(text);
                services.mainWindow().show(Shell::MainDestination::snippets);
            },
    });
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherClipboardHistory, &clipboardRows});
}

} // namespace App
