#include "App/FeatureList.h"

#include "App/FeatureModules.h"
#include "App/Relauncher.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/AIUsage/UI/AIUsageFeature.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/DiskImages/UI/DiskImageInstallWindowController.h"
#include "Features/AppUpdates/AppUpdateService.h"
#include "Features/Alerts/UI/AlertsFeature.h"
#include "Features/AppUpdates/UI/AppUpdatesFeature.h"
#include "Features/Automation/UI/AutomationFeature.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/LinkCleaner.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/PlainPaste.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Camera/UI/CameraFeature.h"
#include "Features/ColorPicker/ColorPickerService.h"
#include "Features/ColorPicker/UI/ColorPickerFeature.h"
#include "Features/Compress/UI/CompressFeature.h"
#include "Features/DiskImages/UI/DiskImagesFeature.h"
#include "Features/Disks/UI/DisksFeature.h"
#include "Features/Displays/UI/DisplaysFeature.h"
#include "Features/Docker/DockerPaletteSearch.h"
#include "Features/Docker/UI/DockerFeature.h"
#include "Features/Environment/UI/EnvironmentFeature.h"
#include "Features/Homebrew/UI/HomebrewFeature.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/Input/InputSourceService.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/KeepAwake/UI/KeepAwakeFeature.h"
#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"
#include "Features/Media/MediaFeature.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/Presentation/UI/PresentationFeature.h"
#include "Features/ProblemReport/UI/ProblemReportFeature.h"
#include "Features/ProblemReport/UI/ReportProblemWindowController.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/QuickActionsFeature.h"
#include "Features/QuickActions/UI/QuickActionsCard.h"
#include "Features/NotchHub/UI/NotchHubFeature.h"
#include "Features/RadialMenu/UI/RadialMenuFeature.h"
#include "Features/MenuBar/UI/MenuBarFeature.h"
#include "Features/MenuBarSections/MenuBarSectionsFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/Network/WiFiNameAuthorization.h"
#include "Features/NetworkInspector/UI/NetworkInspectorFeature.h"
#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/Palette/Rows/FileOpening.h"
#include "Features/Palette/Rows/FileVerbs.h"
#include "Features/Palette/Rows/NavigationRows.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/TerminalChoice.h"
#include "Features/Palette/TerminalLauncher.h"
#include "Features/Palette/Engine/PaletteIconCache.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/PDF/PDFHelper.h"
#include "Features/PDF/UI/PDFFeature.h"
#include "Features/QRCode/UI/QRCodeFeature.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsFeature.h"
#include "Features/Processes/UI/ProcessesFeature.h"
#include "Features/RecentFiles/UI/RecentFilesFeature.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/ScreenText/UI/ScreenTextFeature.h"
#include "Features/Scripts/UI/ScriptsFeature.h"
#include "Features/Scripts/WorkflowPaletteSource.h"
#include "Features/Servers/UI/PortShareConfirmation.h"
#include "Features/Servers/UI/ServersFeature.h"
#include "Features/SettingsTransfer/UI/SettingsTransferFeature.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfFeature.h"
#include "Features/Shelf/UI/ShelfPanelController.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Sound/UI/SoundFeature.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Features/Trash/UI/TrashFeature.h"
#include "Features/USB/UI/USBFeature.h"
#include "Features/Uninstaller/UI/UninstallerFeature.h"
#include "Features/Wallpaper/UI/WallpaperFeature.h"
#include "Features/Welcome/UI/WelcomeFeature.h"
#include "Features/WaterReminder/UI/WaterReminderFeature.h"
#include "Features/WhatsNew/UI/WhatsNewFeature.h"
#include "Features/WindowSwitcher/UI/WindowSwitcherFeature.h"
#include "Features/Input/KeyboardCleaningService.h"
#include "Features/Presentation/PresentationMode.h"
#include "Features/Windows/UI/WindowsFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Shell/Contributions.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

#include <QIcon>
#include <QStandardPaths>

namespace App {

namespace {

// The clipboard's rewrites in their order, for the rows of a selected text.
QList<Features::Palette::SelectionRows::Transform> paletteTransforms()
{
    QList<Features::Palette::SelectionRows::Transform> transforms;
    for (const Features::Clipboard::ClipboardTransform& transform : Features::Clipboard::ClipboardTransform::allCases())
        transforms.append({transform.rawValue(), transform.title(),
                           [transform](const QString& text) { return transform.apply(text); }});
    return transforms;
}

} // namespace

// One line per feature, in the order they need each other.
void makeFeatures(FeatureModules& modules)
{
    Platform::Backends& platform = modules.context().platform;
    Core::Defaults& defaults = modules.context().defaults;
    Core::CoreServices& core = modules.context().core;
    auto& trash = modules.add<Features::Trash::TrashFeature>(platform);
    modules.add<Features::WhatsNew::WhatsNewFeature>();
    modules.add<Features::NetworkInspector::NetworkInspectorFeature>(platform, defaults.rules());
    auto& clipboard = modules.add<Features::Clipboard::ClipboardFeature>(platform, defaults);
    // The snippets come after the clipboard, whose monitor their expander
    // tells of its own writes; the history's rows save into them.
    auto& snippets = modules.add<Features::Snippets::SnippetsFeature>(platform, defaults, clipboard.monitor());
    clipboard.saveSnippetsWith([&service = snippets.service()](const QString& text) { service.addExpanding(text); });
    auto& scratchpad = modules.add<Features::Scratchpad::ScratchpadFeature>(defaults);
    auto& shelf = modules.add<Features::Shelf::ShelfFeature>(platform, defaults);
    auto& colourPicker = modules.add<Features::ColorPicker::ColorPickerFeature>(platform);
    modules.add<Features::Camera::CameraFeature>(platform, defaults);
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
            .transforms = paletteTransforms(),
            .cleanLink = [](const QString& link) { return Features::Clipboard::LinkCleaner::clean(link); },
            .addSnippet = [&service = snippets.service()](const QString& text) { service.addExpanding(text); },
        });
    // The installed apps the settings' app lists pick from, by desktop-file id.
    const auto installedApps = [&palette] {
        QList<Shell::IgnoredApp> apps;
        for (const Features::Palette::LaunchableApp& app : palette.apps().apps())
            if (app.bundleID)
                apps.append({*app.bundleID, app.name});
        return apps;
    };
    // The history's rows show files with the palette's verbs, made after it.
    clipboard.usePalette({
        .fileVerbs = [&palette](const QUrl& file) { return palette.fileVerbs().verbs(file.toLocalFile()); },
        .showLargeType = [&palette](const QString& text) { palette.showLargeType(text); },
        .installedApps = installedApps,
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
    clipboard.useRecorder(recorder);
    palette.useRecorder(recorder);
    shelf.useRecorder(recorder);
    scratchpad.useRecorder(recorder);
    auto& hub = modules.add<Features::Hub::HubFeature>(
        platform, defaults,
        Features::Hub::HubFeature::Shortcuts{shortcuts.store(), shortcuts.actionShortcuts(), shortcuts.catalogue()});
    hub.useRecorder(recorder);
    modules.add<Features::RadialMenu::RadialMenuFeature>(
        platform, defaults,
        Features::RadialMenu::RadialMenuFeature::PaletteParts{palette.catalogue(), palette.fileRows(), palette.icons()},
        shortcuts.actionShortcuts())
        .useRecorder(recorder);
    auto& storage = modules.add<Features::Storage::StorageFeature>(platform);
    modules.add<Features::Compress::CompressFeature>(platform, [&storage]() -> auto& { return storage.activityLog(); });
    auto& uninstaller = modules.add<Features::Uninstaller::UninstallerFeature>(
        platform, Features::Uninstaller::UninstallerFeature::StorageParts{[&storage]() -> auto& { return storage.stage(); },
                                                                          [&storage]() -> auto& { return storage.activityLog(); },
                                                                          [&storage](QWidget* parent) -> QWidget* {
                                                                              return new Features::Storage::CleanupStageBar(storage.stage(), parent);
                                                                          }});
    uninstaller.useAppIndex([&palette] { return palette.apps().apps(); });
    auto& diskImages = modules.add<Features::DiskImages::DiskImagesFeature>(platform);
    auto& disks = modules.add<Features::Disks::DisksFeature>(platform, [&storage] { return storage.storageIfMade(); });
    auto& displays = modules.add<Features::Displays::DisplaysFeature>(platform, defaults);
    displays.useRecorder(recorder);
    // The hub's palette rows step the brightness, paste plain text without a
    // history entry for the rewrite, and open the palette on the selection.
    hub.lendPaletteHooks({
        .stepBrightness = [&displays](bool up) { displays.stepBrightness(up); },
        .pastePlain = [&paster = clipboard.paster(), &monitor = clipboard.monitor()] {
            Features::Clipboard::PlainPaste::run(paster, monitor);
        },
        .actOnSelection = [&palette] { palette.controller().showSelectionActions(); },
    });
    auto& quickActions = modules.add<Features::QuickActions::QuickActionsFeature>(platform, disks.service(), displays.keyboardBacklight());
    // The Controls list opens with the quick actions, the colour picker and the Trash.
    modules.setControlsLeadingCard([&quickActions, &colourPicker, &trash]() -> QWidget* {
        return new Features::QuickActions::QuickActionsCard(quickActions.service(), colourPicker.service(),
                                                            trash.emptier(), [&trash] { trash.beginEmptying(); });
    });
    auto& bluetooth = modules.add<Features::Bluetooth::BluetoothFeature>(platform);
    auto& battery = modules.add<Features::Battery::BatteryFeature>(platform, bluetooth.service());
    auto& usb = modules.add<Features::USB::USBFeature>(platform);
    modules.add<Features::KeepAwake::KeepAwakeFeature>(platform, defaults);
    auto& presentation = modules.add<Features::Presentation::PresentationFeature>(platform, defaults);
    presentation.useRecorder(recorder);
    auto& media = modules.add<Features::Media::MediaFeature>(platform, defaults);
    media.usePalette([&palette](const QString& text) { palette.copy(text); },
                     [&palette](const QString& text) { palette.showLargeType(text); },
                     [&hud = modules.context().hud](const QString& sentence) {
                         hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
                     });
    auto& network = modules.add<Features::Network::NetworkFeature>(platform, defaults);
    auto& systemMonitor = modules.add<Features::SystemMonitor::SystemMonitorFeature>(platform, core, battery.service(),
                                                                                     network.services().monitor());
    systemMonitor.useWifiNameAllowed([&names = network.services().wifiNameAuthorization()] {
        return names.state() == Features::Network::WiFiNameAuthorization::State::allowed;
    });
    auto& menuBar = modules.add<Features::MenuBar::MenuBarFeature>(
        defaults, Features::MenuBar::MenuBarFeature::Sources{
                      battery.service(), bluetooth.service(), usb.service(), systemMonitor.monitor(), disks.service(),
                      network.services().monitor(), systemMonitor.sensors()});
    modules.add<Features::Alerts::AlertsFeature>(
        platform, defaults,
        Features::Alerts::AlertsFeature::Sources{bluetooth.service(), systemMonitor.monitor(), systemMonitor.sensors(),
                                                 network.services().vpn(), [&storage] { return storage.storageIfMade(); }});
    modules.add<Features::MenuBarSections::MenuBarSectionsFeature>();
    auto& launchAtLogin = modules.add<Features::LaunchAtLogin::LaunchAtLoginFeature>(platform.system().applicationLocationFacts());
    auto& problemReport = modules.add<Features::ProblemReport::ProblemReportFeature>();
    modules.add<Features::SettingsTransfer::SettingsTransferFeature>(Features::SettingsTransfer::SettingsTransferFeature::Lent{
        .launchAtLogin = [&launchAtLogin]() -> auto& { return launchAtLogin.launchAtLogin(); },
        .relaunch = [] { App::Relauncher::relaunch(); },
        .reportProblem = [&problemReport] { problemReport.window().show(); },
    });
    modules.add<Features::RecentFiles::RecentFilesFeature>(platform, defaults);
    auto& ports = modules.add<Features::Ports::PortsFeature>(platform);
    systemMonitor.usePorts(ports.reader(), ports.service());
    auto& processes = modules.add<Features::Processes::ProcessesFeature>(
        platform, systemMonitor.monitor(), [&systemMonitor]() -> auto& { return systemMonitor.processIcons(); });
    systemMonitor.setStrainCard(processes.strainCard());
    systemMonitor.useProcessFeed(processes.batteryFeed());
    auto& servers = modules.add<Features::Servers::ServersFeature>(platform, defaults, ports.reader(), ports.typedCache());
    // Files in the palette go onto the shelf and open a terminal in their folder.
    palette.lendFileVerbs({
        .addToShelf = [&shelf](const QStringList& paths) {
            QList<QUrl> urls;
            for (const QString& path : paths)
                urls.append(QUrl::fromLocalFile(path));
            shelf.service().add(urls);
            shelf.panel().show();
        },
        .terminalName = [&defaults] {
            return Features::Palette::TerminalChoice::label(Features::Palette::TerminalChoice::stored(defaults), true);
        },
        .openTerminalIn = [&terminal = servers.terminal()](const QString& folder) { terminal.openIn(folder); },
    });
    // A typed ">" command runs through the same launcher, as one argument.
    palette.lendTerminal({
        .name = [&defaults] {
            return Features::Palette::TerminalChoice::label(Features::Palette::TerminalChoice::stored(defaults), true);
        },
        .run = [&terminal = servers.terminal()](const QString& command) -> std::optional<QString> {
            if (const auto failure = terminal.run(command))
                return Features::Palette::TerminalLauncher::failureName(*failure);
            return std::nullopt;
        },
    });
    // PDF files get their verbs; each job runs in the PDF helper beside the program.
    auto& pdf = modules.add<Features::PDF::PDFFeature>(platform.desktop().fileManager(),
                                                       Features::PDF::PDFHelper::besideProgram());
    palette.lendFileVerbs({.pdfVerbs = [&pdf](const QStringList& paths) { return pdf.verbs(paths); }});
    modules.add<Features::QRCode::QRCodeFeature>(platform,
                                                 [&palette](const QString& text) { palette.showLargeType(text); });
    modules.add<Features::Environment::EnvironmentFeature>(
        platform, ports.reader(), ports.service(),
        [&servers](int port) { servers.shareConfirmation().begin(port); });
    auto& docker = modules.add<Features::Docker::DockerFeature>(
        [&opening = palette.fileOpening()](const QString& path) { opening.open(path); });
    modules.add<Features::AIUsage::AIUsageFeature>();
    auto& homebrew = modules.add<Features::Homebrew::HomebrewFeature>(platform);
    auto& appUpdates = modules.add<Features::AppUpdates::AppUpdatesFeature>(platform, uninstaller.updatesTab(),
        Features::AppUpdates::AppUpdatesFeature::Homebrew{homebrew.bridge(), homebrew.service()});
    auto& scripts = modules.add<Features::Scripts::ScriptsFeature>(
        platform, Features::Scripts::ScriptsFeature::PaletteParts{palette.controller(), palette.fileOpening(), palette.icons()},
        servers.tunnels(), clipboard.paster());
    // A query no list filter takes may be a docker query.
    scripts.workflows().setFallbackSearch([&search = docker.paletteSearch()](const QString& query, auto deliver) {
        if (!search.live(query, deliver))
            deliver({});
    });
    modules.add<Features::Notifications::NotificationsFeature>(platform);
    auto& wallpaper = modules.add<Features::Wallpaper::WallpaperFeature>(core, defaults);
    palette.lendFileVerbs({.wallpaperVerbs = [&wallpaper](const QStringList& paths) { return wallpaper.verbs(paths); }});
    auto& screenText = modules.add<Features::ScreenText::ScreenTextFeature>(platform, defaults);
    screenText.useRecorder(recorder);
    screenText.useFileVerbs([&palette](const QString& path) { return palette.fileVerbs().verbs(path); });
    // The switcher's settings record its shortcut with the shortcuts' recorder.
    modules.add<Features::WindowSwitcher::WindowSwitcherFeature>(platform, defaults)
        .useRecorder([&shortcuts](QWidget* parent, auto read, auto write) -> QWidget* {
            return new Features::Shortcuts::ShortcutRecorder(
                shortcuts.catalogue(), {std::move(read), std::move(write)},
                {.owner = QStringLiteral("switcherShortcut"), .label = QStringLiteral("Open the app switcher")},
                parent, shortcuts.recorderHooks());
        });
    auto& sound = modules.add<Features::Sound::SoundFeature>(platform, defaults);
    sound.useRecorder(recorder);
    // The mixer's apps by the icon of their desktop entry, read as the palette reads it.
    sound.useAppIcons([&palette](const QString& desktopId) {
        // A desktop id is a file name: one naming a folder is no entry of ours to read.
        if (desktopId.isEmpty() || desktopId.contains(u'/') || desktopId.startsWith(u'.'))
            return QIcon();
        const QString entry =
            QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId + QStringLiteral(".desktop"));
        return entry.isEmpty() ? QIcon() : palette.icons().icon(entry);
    });
    modules.add<Features::Timers::TimersFeature>(platform, defaults);
    auto& windows = modules.add<Features::Windows::WindowsFeature>(platform, defaults, [&palette] { return palette.apps().apps(); });
    windows.useRecorder(recorder);
    auto& input = modules.add<Features::Input::InputFeature>(platform, core, defaults);
    input.useRecorder(recorder);
    input.useInstalledApps(installedApps);
    // The palette's tools family runs each tool as the hub's place for it does.
    const auto hubPlace = [&contributions = modules.context().contributions](const char* id) {
        return [&contributions, id] { return contributions.hubPlace(QString::fromLatin1(id)); };
    };
    const auto placeOpener = [](auto place) {
        return [place] {
            if (const Shell::Contributions::HubPlace* found = place(); found && found->open)
                found->open();
        };
    };
    const auto placeRequirement = [](auto place) {
        return [place]() -> std::optional<QString> {
            const Shell::Contributions::HubPlace* found = place();
            return found && found->requirement ? found->requirement() : std::nullopt;
        };
    };
    palette.lendTools({
        .openClipboard = [&clipboard] { clipboard.showPanelOverFront(); },
        .pickColour = [&service = colourPicker.service()] { service.pick(); },
        .copyScreenText = placeOpener(hubPlace("tool.screenText")),
        .screenTextRequirement = placeRequirement(hubPlace("tool.screenText")),
        .showShelf = [&shelf] { shelf.panel().show(); },
        .keyboardCleaning = {
            .isActive = [&cleaning = input.cleaning()] { return cleaning.isActive(); },
            .toggle = [&cleaning = input.cleaning()] { cleaning.toggle(); },
            .requirement = placeRequirement(hubPlace("tool.keyboardCleaning")),
        },
    });
    modules.add<Features::NotchHub::NotchHubFeature>(platform, defaults);
    modules.add<Features::WaterReminder::WaterReminderFeature>(platform, defaults);
    // The readout shows the selected input source's label while its service runs.
    menuBar.service().addSnapshotSource([&sources = input.inputSources()](Features::MenuBar::MenuBarSnapshot& snapshot) {
        if (const std::optional<QString> label = sources.abbreviation())
            snapshot.inputSource = Features::MenuBar::MenuBarSnapshot::InputSource{*label, sources.current()->name};
    });
    // The rules' editors offer the installed apps the palette lists.
    modules.add<Features::Automation::AutomationFeature>(platform, defaults, [&palette] { return palette.apps().apps(); });
    auto& welcome = modules.add<Features::Welcome::WelcomeFeature>();
    welcome.useRecorder(recorder);
    // The navigation rows of the windows and modes made after the palette.
    palette.lendNavigation({
        .openDiskImageInstall = [&diskImages] {
            if (auto* window = diskImages.window())
                window->show();
        },
        .checkAppUpdates = [&service = appUpdates.service()] { service.check(); },
        .isPresenting = [&mode = presentation.mode()] { return mode.isOn(); },
        .togglePresentation = [&mode = presentation.mode()] {
            if (mode.isOn())
                mode.stop();
            else
                mode.start();
        },
        .showWelcome = [&welcome] { welcome.show(); },
        .reportProblem = [&problemReport] { problemReport.window().show(); },
    });
}

} // namespace App
