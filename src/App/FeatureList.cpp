#include "App/FeatureList.h"

#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "App/PaletteSources.h"
#include "Core/Settings/Defaults.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Clipboard/ClipboardFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardServices.h"
#include "Features/Clipboard/UI/ClipboardPanelFeature.h"
#include "Features/Disks/UI/DisksFeature.h"
#include "Features/MenuBar/MenuBarFeature.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/UI/MenuBarSettingsPane.h"
#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"
#include "Platform/Settings/UserDefaults.h"
#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"
#include "Features/MenuBarSections/MenuBarSectionsFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Palette/UI/PaletteServices.h"
#include "Features/RecentFiles/RecentFilesFeature.h"
#include "Features/RecentFiles/RecentFilesService.h"
#include "Features/RecentFiles/ThumbnailCache.h"
#include "Features/RecentFiles/UI/RecentFilesPanelSection.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Storage/StorageFeature.h"
#include "Features/Storage/StorageService.h"
#include "Features/Storage/UI/DuplicatesAndFindPages.h"
#include "Features/Storage/UI/SpacePageFeature.h"
#include "Features/Storage/UI/StoragePages.h"
#include "Features/SystemMonitor/SensorService.h"
#include "Features/SystemMonitor/SystemMonitor.h"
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
#include "Platform/System/SystemBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "UI/MainWindow/MainWindowController.h"
#include "UI/Panel/MainPanel.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"

namespace App {

// One line per feature.
void makeFeatures(FeatureModules& modules, Composition& services)
{
    Shell::Contributions& contributions = modules.context().contributions;
    Platform::Backends& platform = modules.context().platform;
    modules.add<Features::Trash::TrashFeature>(platform);
    Features::Palette::PaletteFeature::registerWith(
        contributions, services.defaults(),
        {Features::Palette::AppIndex::shared(), Features::Palette::BookmarkIndex::shared(), Features::Palette::ContactDirectory::shared()});
    Features::Palette::PaletteFeature::registerPalette(
        contributions, services.defaults(),
        services.palette().controller());
    services.shortcuts().registerWith(contributions);
    Features::Clipboard::ClipboardPanelFeature::registerWith(contributions, Features::Clipboard::ClipboardFeature::sharedServices(services.defaults()));
    Features::Storage::StorageFeature::registerWith(contributions, &Features::Storage::StorageService::sharedIfMade,
                                                    Features::Storage::StoragePages::makers());
    Features::Storage::DuplicatesAndFindPages::registerWith(contributions, services.hud());
    Features::Storage::SpacePageFeature::registerWith(contributions);
    Features::SystemMonitor::SystemMonitorFeature::registerWith(contributions, services.defaults());
    auto& disks = modules.add<Features::Disks::DisksFeature>(platform);
    auto& bluetooth = modules.add<Features::Bluetooth::BluetoothFeature>(platform);
    auto& battery = modules.add<Features::Battery::BatteryFeature>(platform, bluetooth.service());
    auto& usb = modules.add<Features::USB::USBFeature>(Features::USB::USBDeviceService::shared());
    auto& network = modules.add<Features::Network::NetworkFeature>(platform, services.defaults());
    Features::MenuBar::MenuBarFeature::registerWith(
        contributions, Features::MenuBar::MenuBarService::shared(services.defaults()),
        {battery.service(), bluetooth.service(), usb.service(), Features::SystemMonitor::SystemMonitor::shared(),
         disks.service(), network.services().monitor(), Features::SystemMonitor::SensorService::shared()});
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
    Features::MenuBar::MenuBarSettingsPane::registerWith(
        contributions, services.defaults(), Features::MenuBar::MenuBarService::shared(services.defaults()),
        bluetooth.service(), [&services] { services.launcher().reconcile(); });
    modules.add<Features::MenuBarSections::MenuBarSectionsFeature>();
    modules.add<Features::LaunchAtLogin::LaunchAtLoginFeature>(platform.system().applicationLocationFacts());
    Features::SystemMonitor::SystemPanelSection::registerWith(
        contributions, Features::SystemMonitor::SystemMonitor::shared(), battery.service(),
        Features::SystemMonitor::SensorService::shared());
    Features::RecentFiles::RecentFilesFeature::registerWith(
        contributions, Features::RecentFiles::RecentFilesService::shared(services.defaults().store()));
    Features::RecentFiles::RecentFilesPanelSection::registerWith(
        contributions, Features::RecentFiles::RecentFilesService::shared(services.defaults().store()),
        Features::RecentFiles::ThumbnailCache::shared());
    Features::SystemMonitor::SystemPageFeature::registerWith(
        contributions, network.services().monitor(), services.defaults(),
        {[&services](Shell::MainDestination destination) { services.mainWindow().show(destination); },
         [&batteryService = battery.service()] {
             return new Features::SystemMonitor::SystemSectionView(
                 Features::SystemMonitor::SystemMonitor::shared(), batteryService,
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
    // After the features whose services bring rows, so each is made here
    // first, with its collaborators.
    PaletteSources::install(services);
}

} // namespace App
