#include "App/FeatureList.h"

#include "App/FeatureModules.h"
#include "Core/Settings/Defaults.h"
#include "Features/Alerts/UI/AlertsFeature.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Compress/UI/CompressFeature.h"
#include "Features/Disks/UI/DisksFeature.h"
#include "Features/Displays/UI/DisplaysFeature.h"
#include "Features/Docker/DockerFeature.h"
#include "Features/Environment/UI/EnvironmentFeature.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/KeepAwake/KeepAwakeFeature.h"
#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"
#include "Features/Media/MediaFeature.h"
#include "Features/Presentation/UI/PresentationFeature.h"
#include "Features/QuickActions/QuickActionsFeature.h"
#include "Features/MenuBar/UI/MenuBarFeature.h"
#include "Features/MenuBarSections/MenuBarSectionsFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/NetworkInspector/NetworkInspectorFeature.h"
#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/Palette/Rows/FileVerbs.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Ports/PortsFeature.h"
#include "Features/Processes/UI/ProcessesFeature.h"
#include "Features/RecentFiles/UI/RecentFilesFeature.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scripts/UI/ScriptsFeature.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Servers/UI/ServersFeature.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Sound/UI/SoundFeature.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Features/Trash/UI/TrashFeature.h"
#include "Features/USB/UI/USBFeature.h"
#include "Features/Uninstaller/UI/UninstallerFeature.h"
#include "Features/Wallpaper/UI/WallpaperFeature.h"
#include "Features/WindowSwitcher/UI/WindowSwitcherFeature.h"
#include "Features/Input/InputSourceService.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/Windows/UI/WindowsFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/System/SystemBackends.h"
#include "UI/FeatureContext.h"

namespace App {

// One line per feature, in the order they need each other.
void makeFeatures(FeatureModules& modules)
{
    Platform::Backends& platform = modules.context().platform;
    Core::Defaults& defaults = modules.context().defaults;
    Core::CoreServices& core = modules.context().core;
    modules.add<Features::Trash::TrashFeature>(platform);
    modules.add<Features::NetworkInspector::NetworkInspectorFeature>(platform, defaults.rules());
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
    auto& shortcuts = modules.add<Features::Shortcuts::ShortcutsFeature>(platform, defaults, core, palette.catalogue(),
                                                                         palette.controller());
    // Other features' panes record their shortcuts with the shortcuts' recorder.
    const UI::ShortcutRecorderMaker recorder = [&shortcuts](QWidget* parent, const std::optional<QString>& owner,
                                                            const QString& label, auto read, auto write) -> QWidget* {
        return new Features::Shortcuts::ShortcutRecorder(
            shortcuts.catalogue(), {std::move(read), std::move(write)},
            {.owner = owner, .label = label.isEmpty() ? std::nullopt : std::optional(label)}, parent,
            shortcuts.recorderHooks());
    };
    modules.add<Features::Hub::HubFeature>(
        platform, defaults,
        Features::Hub::HubFeature::Shortcuts{shortcuts.store(), shortcuts.actionShortcuts(), shortcuts.catalogue()})
        .useRecorder(recorder);
    auto& storage = modules.add<Features::Storage::StorageFeature>(platform);
    modules.add<Features::Compress::CompressFeature>(platform, [&storage]() -> auto& { return storage.activityLog(); });
    modules.add<Features::Uninstaller::UninstallerFeature>(
        platform, Features::Uninstaller::UninstallerFeature::StorageParts{[&storage]() -> auto& { return storage.stage(); },
                                                                          [&storage]() -> auto& { return storage.activityLog(); },
                                                                          [&storage](QWidget* parent) -> QWidget* {
                                                                              return new Features::Storage::CleanupStageBar(storage.stage(), parent);
                                                                          }});
    auto& disks = modules.add<Features::Disks::DisksFeature>(platform, [&storage] { return storage.storageIfMade(); });
    auto& displays = modules.add<Features::Displays::DisplaysFeature>(platform, defaults);
    modules.add<Features::QuickActions::QuickActionsFeature>(platform, disks.service(), displays.keyboardBacklight());
    auto& bluetooth = modules.add<Features::Bluetooth::BluetoothFeature>(platform);
    auto& battery = modules.add<Features::Battery::BatteryFeature>(platform, bluetooth.service());
    auto& usb = modules.add<Features::USB::USBFeature>(platform);
    auto& keepAwake = modules.add<Features::KeepAwake::KeepAwakeFeature>(platform, defaults);
    modules.add<Features::Presentation::PresentationFeature>(platform, defaults, keepAwake.service(), clipboard.history())
        .useRecorder(recorder);
    modules.add<Features::Media::MediaFeature>(platform, defaults);
    auto& network = modules.add<Features::Network::NetworkFeature>(platform, defaults);
    auto& systemMonitor = modules.add<Features::SystemMonitor::SystemMonitorFeature>(platform, core, battery.service(),
                                                                                     network.services().monitor());
    auto& menuBar = modules.add<Features::MenuBar::MenuBarFeature>(
        defaults, Features::MenuBar::MenuBarFeature::Sources{
                      battery.service(), bluetooth.service(), usb.service(), systemMonitor.monitor(), disks.service(),
                      network.services().monitor(), systemMonitor.sensors()});
    modules.add<Features::Alerts::AlertsFeature>(
        platform, defaults,
        Features::Alerts::AlertsFeature::Sources{bluetooth.service(), systemMonitor.monitor(), systemMonitor.sensors(),
                                                 network.services().vpn(), [&storage] { return storage.storageIfMade(); }});
    modules.add<Features::MenuBarSections::MenuBarSectionsFeature>();
    modules.add<Features::LaunchAtLogin::LaunchAtLoginFeature>(platform.system().applicationLocationFacts());
    modules.add<Features::RecentFiles::RecentFilesFeature>(platform, defaults);
    auto& ports = modules.add<Features::Ports::PortsFeature>(platform);
    systemMonitor.usePorts(ports.reader(), ports.service());
    auto& processes = modules.add<Features::Processes::ProcessesFeature>(
        platform, systemMonitor.monitor(), [&systemMonitor]() -> auto& { return systemMonitor.processIcons(); });
    systemMonitor.setStrainCard(processes.strainCard());
    systemMonitor.useProcessFeed(processes.batteryFeed());
    auto& servers = modules.add<Features::Servers::ServersFeature>(platform, defaults, ports.reader());
    modules.add<Features::Environment::EnvironmentFeature>(platform, ports.reader());
    modules.add<Features::Docker::DockerFeature>();
    modules.add<Features::Scripts::ScriptsFeature>(
        platform, Features::Scripts::ScriptsFeature::PaletteParts{palette.controller(), palette.fileOpening(), palette.icons()},
        servers.tunnels(), clipboard.paster());
    modules.add<Features::Notifications::NotificationsFeature>(platform);
    modules.add<Features::Wallpaper::WallpaperFeature>(core, defaults);
    // The switcher's settings record its shortcut with the shortcuts' recorder.
    modules.add<Features::WindowSwitcher::WindowSwitcherFeature>(platform, defaults)
        .useRecorder([&shortcuts](QWidget* parent, auto read, auto write) -> QWidget* {
            return new Features::Shortcuts::ShortcutRecorder(
                shortcuts.catalogue(), {std::move(read), std::move(write)},
                {.owner = QStringLiteral("switcherShortcut"), .label = QStringLiteral("Open the app switcher")},
                parent, shortcuts.recorderHooks());
        });
    modules.add<Features::Sound::SoundFeature>(platform, defaults);
    modules.add<Features::Timers::TimersFeature>(platform, defaults);
    modules.add<Features::Windows::WindowsFeature>(platform, defaults, [&palette] { return palette.apps().apps(); });
    auto& input = modules.add<Features::Input::InputFeature>(platform, core, defaults);
    input.useRecorder(recorder);
    input.useInstalledApps([&palette] {
        QList<Features::Input::IgnoredApp> apps;
        for (const Features::Palette::LaunchableApp& app : palette.apps().apps())
            if (app.bundleID)
                apps.append({*app.bundleID, app.name});
        return apps;
    });
    // The readout shows the selected input source's label while its service runs.
    menuBar.service().addSnapshotSource([&sources = input.inputSources()](Features::MenuBar::MenuBarSnapshot& snapshot) {
        if (const std::optional<QString> label = sources.abbreviation())
            snapshot.inputSource = Features::MenuBar::MenuBarSnapshot::InputSource{*label, sources.current()->name};
    });
}

} // namespace App
